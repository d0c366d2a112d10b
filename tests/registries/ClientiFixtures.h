/*
 * Sets up customer card tests and gives them short ways to fill an archive and read the card. A
 * test builds records with Customer, writes them with Append, then drives the card or another
 * window that reads the same program folder. SetUp registers the card in Forms and TearDown clears
 * Forms again, so a test does not inherit the previous one's registration.
 */
#pragma once

#include <registries/Clienti.h>
#include <registries/CustomerRecord.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

#include <common/RecordFile.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

// A customer record from (field, text) pairs; every other field is empty.
inline Record Customer(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record record(CustomerLayout());
    for (const auto& [field, text] : fields)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    return record;
}

inline void Append(const QString& fileName, const Record& record)
{
    // The record's own layout gives the record size, so one archive must get records of a single
    // layout.
    RecordFile(AppContext::filePath(fileName), record.layout().size()).append(record.bytes());
}

inline void PressEnter(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

// A fresh program folder, a scripted platform and the customer card registered as at start-up.
class CustomerCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        card = new TfrmClienti;
        Forms::add(QStringLiteral("frmClienti"), card);
    }
    void TearDown() override { Forms::clear(); }

    QString text(const char* component) const
    {
        return EditText(card->editor().component(QString::fromLatin1(component)));
    }

    TestFolder folder;
    FakePlatform fake;
    TfrmClienti* card = nullptr;
};
