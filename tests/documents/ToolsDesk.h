/*
 * Sets up a temporary program folder, a scripted platform and a widget that plays an open document
 * editor, for tests of the document tools. Forms holds the widget under the editor form name of
 * its kind; its contents are read through documentShown and yearFile and written through
 * showTransport or the named line edits. The texts live in those line edits alone, so a test using
 * set and text works on the same state as the tools. Documents on disk come from store, which
 * appends to a 2024 year file of the same kind.
 */
#pragma once

#include <documents/DocumentKinds.h>
#include <documents/DocumentModel.h>
#include <ui/Forms.h>

#include <common/YearFile.h>

#include "FakePlatform.h"
#include "TestFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

// A document editor as the tools see it: every component they read or write, by name, and the
// year file of 2024 in `lblFile`. Registered under the kind's editor name.
class ToolsStandInEditor : public QWidget, public DocumentOnScreen
{
public:
    explicit ToolsStandInEditor(DocumentKind kind) : m_kind(kind)
    {
        QStringList names = DocumentHeaderFields();
        for (const QString& field : names)
            add(QStringLiteral("txt") + field);
        for (const TransportField& transport : KindSetup(kind).transport())
            add(QStringLiteral("mem") + transport.field);
        // Families marked as flags get no line edit, so their names cannot be passed to set or
        // text.
        for (const RowFamilyInfo& family : DocumentRowFamilies())
            if (!family.flag)
                for (int row = 1; row <= DocumentRowCount; ++row)
                    add(RowComponent(family.family, row));
        for (const QString& total : DocumentTotalFields())
            add(QStringLiteral("txt") + total);
        for (const char* name : {"txtPercIva", "txtNote"})
            add(QString::fromLatin1(name));
        m_file = new QLabel(YearFilePath(QStringLiteral("2024"), KindSetup(kind).extension), this);
        m_file->setObjectName(QStringLiteral("lblFile"));
    }
    // The name must be one the constructor added: findChild returns null for an unknown one and
    // the result is used unchecked, here and in text.
    void set(const QString& name, const QString& text) { findChild<QLineEdit*>(name)->setText(text); }
    QString text(const QString& name) const { return findChild<QLineEdit*>(name)->text(); }

    DocumentModel documentShown() const override
    {
        DocumentModel document(m_kind);
        // A component whose name the model does not know gives a null pointer and is skipped, so
        // the extra line edits do no harm.
        for (const QLineEdit* edit : findChildren<QLineEdit*>())
            if (QString* text = document.text(edit->objectName())) *text = edit->text();
        return document;
    }
    QString yearFile() const override { return m_file->text(); }
    void showTransport(const QStringList& texts) override
    {
        const auto& fields = KindSetup(m_kind).transport();
        // Texts are matched to the fields by position. A list shorter than the fields empties the
        // remaining ones, because value() returns an empty string past the end.
        for (size_t i = 0; i < fields.size(); ++i)
            set(QStringLiteral("mem") + fields[i].field, texts.value(static_cast<qsizetype>(i)));
    }

private:
    DocumentKind m_kind;
    QLabel* m_file;
    void add(const QString& name)
    {
        // Keeps names unique when two of the lists above share one; findChild would reach just one
        // of two edits with the same name.
        if (findChild<QLineEdit*>(name)) return;
        (new QLineEdit(this))->setObjectName(name);
    }
};

// A fresh program folder, the scripted platform and a stand-in editor of the kind.
struct ToolsDesk
{
    TestFolder folder;
    FakePlatform fake;
    // Runs before the members are destroyed, so the platform and the folder still exist while the
    // forms are cleared.
    ~ToolsDesk() { Forms::clear(); }

    ToolsStandInEditor* editor(DocumentKind kind)
    {
        auto* window = new ToolsStandInEditor(kind);
        Forms::add(KindSetup(kind).editorForm, window);
        return window;
    }
    // Appends documents, each given as field -> text, to the kind's 2024 file.
    static void store(DocumentKind kind, const std::vector<std::map<QString, QString>>& documents)
    {
        RecordFile file =
            YearFile(QStringLiteral("2024"), KindSetup(kind).extension, KindSetup(kind).layout().size());
        for (const auto& fields : documents) {
            // A new record per document, so a field missing from one map cannot take its value
            // from the document before.
            Record record(KindSetup(kind).layout());
            for (const auto& [field, value] : fields)
                record.setText(field, value);
            file.append(record.bytes());
        }
    }
};
