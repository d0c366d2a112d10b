#include <ui/QtPlatform.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The text label of the box that `show` brings up, as laid out, measured before the box closes.
struct Shown
{
    QSize size;
    QFontMetrics metrics{QFont()};
    QString text;
};

Shown ShownBy(const std::function<void()>& show)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = {label->sizeHint(), label->fontMetrics(), label->text()};
        }
        box->done(0);
    });
    show();
    return shown;
}

// A message quotes what the user typed or a file holds. The box shows it as written: every
// character of each line takes its room, and the blank line between paragraphs stays, where a
// box reading the text as markup shows "<i>9</i>" as an italic 9, a broken picture for
// "<img src=x>", and one run-on line. (Short lines, which the box does not wrap.)
TEST(MessageBoxText, QuotedTextShowsAsWrittenWithItsParagraphs)
{
    QtPlatform qt;
    const QString texts[] = {
        QStringLiteral("Attenzione: il numero <i>9</i> è già presente.\r\n\r\nIndicare un altro numero."),
        QStringLiteral("Il file \"<img src=x>.pdf\" non è allegato.\r\n\r\nRinominarlo."),
        QStringLiteral("<b>Fattura</b> &amp; nota\n\nSi vuole continuare?"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QStringList lines = QString(text).remove(u'\r').split(u'\n');
        for (const bool question : {false, true}) {
            const Shown shown = ShownBy([&] {
                if (question)
                    qt.askYesNo(text, DefaultAnswer::Yes);
                else
                    qt.showBox(Platform::Box::Warning, text);
            });
            ASSERT_EQ(shown.text, lines.join(u'\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, shown.metrics.horizontalAdvance(line));
            EXPECT_GE(shown.size.width(), widest);
            EXPECT_GE(shown.size.height(), int(lines.size()) * shown.metrics.height());
        }
    }
}

} // namespace
