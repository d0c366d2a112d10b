// A tooltip shows its whole text on the screen, as written, however long its words.
#include <ui/ToolTips.h>

#include "UiTest.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(ToolTips, ShowTheirWholeTextWithinTheScreen)
{
    const QString cases[] = {
        QString(250, u'W'),
        QStringLiteral("Filtro olio ") + QString(200, u'm') + QStringLiteral(" per autovettura"),
        QStringLiteral("Molle <b>rinforzate</b> & ammortizzatori,  due spazi"),
        QStringLiteral("Salva la scheda"),
    };
    QLabel label(QStringLiteral("Descrizione"));
    label.show();
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        SetWholeToolTip(&label, text);
        ExpectToolTipWhole(&label, text);
    }
    SetWholeToolTip(&label, QString());
    EXPECT_TRUE(label.toolTip().isEmpty());
}

} // namespace
