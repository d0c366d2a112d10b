#include <ui/FirstNumberDialog.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/AppContext.h>
#include <common/IniFile.h>

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString settingsPath()
{
    return AppContext::filePath(QStringLiteral("Numeri.ini"));
}

FirstNumberSetup numbering()
{
    return {QStringLiteral(" Numerazione"),
            Glyph::Quote,
            QStringLiteral("Istruzioni"),
            {{QStringLiteral("prove"), settingsPath, QStringLiteral("Numerazione Prove"),
              QStringLiteral("Inizio")}},
            QStringLiteral("Non salvato.")};
}

// A click that gives the field its focus, before the number it shows.
void ClickBefore(QLineEdit* edit)
{
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
}

} // namespace

// The first number shown is the one proposed: the number the user types as the window opens, or
// after a click into it, replaces it, and that is the number stored ("007" typed over "1" is 7).
TEST(FirstNumberDialog, ANumberTypedAtOnceReplacesTheOneShown)
{
    struct Case
    {
        const char* how;
        const char* stored; // before; "" for none
        std::function<void(QLineEdit*)> reach;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"as the window opens", "", nullptr, "007", "7"},
        {"as the window opens, over a number stored", "7", nullptr, "100", "100"},
        {"after a click that gives the focus", "7", ClickBefore, "100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FakePlatform fake;
        TestFolder folder;
        if (*c.stored)
            IniFile::write(settingsPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio"),
                           QString::fromLatin1(c.stored));
        FirstNumberDialog dialog(numbering());
        dialog.setRoutingToken(QStringLiteral("prove"));
        fake.modalHandlers.push_back([&](QDialog&) {
            QLineEdit* start = dialog.txtInizio();
            ASSERT_EQ(QApplication::focusWidget(), start);
            if (c.reach) {
                dialog.findChild<QWidget*>(QStringLiteral("btnApplica"))->setFocus(Qt::OtherFocusReason);
                c.reach(start);
                ASSERT_TRUE(start->hasFocus());
            }
            Type(QApplication::focusWidget(), QString::fromLatin1(c.typed));
            Click(dialog, QStringLiteral("btnApplica"));
        });
        dialog.showModal();
        EXPECT_EQ(
            IniFile::read(settingsPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio")),
            QString::fromLatin1(c.written));
    }
}
