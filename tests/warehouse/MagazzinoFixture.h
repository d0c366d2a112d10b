#pragma once

#include <warehouse/ArticleRecord.h>
#include <warehouse/Magazzino.h>

#include <ui/Forms.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

// The article card as the program has it: registered as "frmMagazzino", shown, over a fresh
// program folder.
struct MagazzinoFixture : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    TfrmMagazzino* card = new TfrmMagazzino;

    MagazzinoFixture()
    {
        Forms::add(QStringLiteral("frmMagazzino"), card);
        ShowActive(*card);
    }
    ~MagazzinoFixture() override { Forms::clear(); }

    template <class T = QLineEdit> T* find(const QString& name) const { return Child<T>(*card, name); }
    void click(const QString& button) const { find<QToolButton>(button)->click(); }
    // Replaces the text of an edit by typing, as the user does, then leaves the field.
    void typeInto(const QString& name, const QString& text) const
    {
        QLineEdit* edit = find(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        Type(edit, text);
        KeyFilter::of(edit).leave();
    }
    QString text(const QString& name) const { return find(name)->text(); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }

    QByteArray archive() const { return ReadBytes(folder.file(QStringLiteral("Magazzino.pro"))); }
    // The stored text of a field of record `position`, by its byte offset in the record.
    QByteArray stored(int offset, int position = 1) const
    {
        const QByteArray bytes = archive().mid((position - 1) * ArticleRecordSize);
        return bytes.mid(offset + 1, static_cast<unsigned char>(bytes.at(offset)));
    }
    void writeArticle(const std::vector<std::pair<QString, QString>>& fields) const
    {
        Record article(ArticleLayout());
        for (const auto& [field, value] : fields)
            article.setText(field, value);
        ArticleFile().append(article.bytes());
    }
};
