#pragma once

#include <ui/Pictures.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// What a help window showed: its title and the paragraphs of its text.
struct ShownHelp
{
    QString title;
    QStringList paragraphs;
};

// A modal handler that reads the help window it meets into `shown`.
inline std::function<void(QDialog&)> CaptureHelp(ShownHelp& shown)
{
    return [&shown](QDialog& dialog) {
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("lblTitolo"));
        auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
        ASSERT_TRUE(title && text) << "not the help window";
        shown.title = title->text();
        // The window shows the paragraphs one empty line apart.
        shown.paragraphs = text->toPlainText().split(QStringLiteral("\n\n"));
    };
}

// The text has one paragraph for each opening, in order, each beginning with its opening words
// and none broken into lines of its own.
inline void ExpectOpenings(const QStringList& paragraphs, const std::vector<QString>& openings)
{
    ASSERT_EQ(paragraphs.size(), static_cast<qsizetype>(openings.size()));
    for (size_t i = 0; i < openings.size(); ++i) {
        const QString& paragraph = paragraphs[static_cast<qsizetype>(i)];
        EXPECT_TRUE(paragraph.startsWith(openings[i]))
            << "paragraph " << i + 1 << ": " << paragraph.left(openings[i].size() + 20).toStdString();
        EXPECT_FALSE(paragraph.contains(QLatin1Char('\n'))) << "paragraph " << i + 1;
    }
}

// The button shows `picture`, the one its help names it by.
inline bool ShowsPicture(const QAbstractButton* button, Glyph picture)
{
    const int side = button->iconSize().width();
    return !button->icon().isNull() &&
           button->icon().pixmap(side).toImage() == IconPicture(picture, side).toImage();
}
