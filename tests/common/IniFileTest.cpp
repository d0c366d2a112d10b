#include <common/FileLock.h>
#include <common/IniFile.h>
#include <common/SettingsWriteBack.h>

#include "FileBytes.h"
#include "KilledSaves.h"
#include "OtherWorkstation.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <QStringEncoder>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(IniFile, ReadsWithTheWindowsProfileRules)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    WriteBytes(
        path,
        "; note\r\n[Aliquote IVA]\r\n  Aliquota 1 =  22,00 \r\nCitt\xE0=\"Forl\xEC\"\r\n[Altro]\r\nx=1\r\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.value("aliquote iva", "ALIQUOTA 1"), "22,00");
    EXPECT_EQ(ini.value("Aliquote IVA", QStringLiteral("Città")), QStringLiteral("Forlì"));
    EXPECT_EQ(ini.value("Aliquote IVA", "x", "none"), "none");
    EXPECT_EQ(ini.value("Missing", "x", "d"), "d");
    EXPECT_EQ(IniFile::read(folder.file("absent.ini"), "A", "b", "fallback"), "fallback");
}

// A settings file a text editor saved as Unicode, with its byte-order mark: read as written, and
// written back in the same encoding, with its mark. Bytes that break the encoding the mark names
// are read in the program's own code page.
TEST(IniFile, AFileWithAByteOrderMarkIsReadAsItsEditorWroteItAndKeptSo)
{
    TestFolder folder;
    const QString text = QStringLiteral("[Aliquote IVA]\r\nAliquota 1=4\r\nCittà=Forlì\r\n");
    const struct
    {
        const char* what;
        QStringConverter::Encoding encoding;
    } cases[] = {{"UTF-8", QStringConverter::Utf8},
                 {"UTF-16 LE", QStringConverter::Utf16LE},
                 {"UTF-16 BE", QStringConverter::Utf16BE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.file("b.ini");
        QStringEncoder encoder(c.encoding, QStringConverter::Flag::WriteBom);
        WriteBytes(path, encoder.encode(text));
        EXPECT_EQ(IniFile::read(path, "Aliquote IVA", "Aliquota 1"), "4");
        EXPECT_EQ(IniFile::read(path, "Aliquote IVA", QStringLiteral("Città")), QStringLiteral("Forlì"));
        IniFile::write(path, "Aliquote IVA", "Aliquota 2", QStringLiteral("10 è"));
        QStringEncoder again(c.encoding, QStringConverter::Flag::WriteBom);
        EXPECT_EQ(ReadBytes(path),
                  QByteArray(again.encode(text + QStringLiteral("Aliquota 2=10 è\r\n"))));
    }
    // A mark followed by what is no UTF-8: the rest in the program's own code page.
    const QString path = folder.file("c.ini");
    WriteBytes(path, "\xEF\xBB\xBF[A]\r\nk=Forl\xEC\r\n");
    EXPECT_EQ(IniFile::read(path, "A", "k"), QStringLiteral("Forlì"));
}

// A settings file without a mark is UTF-8 where its bytes are valid UTF-8 with a character beyond
// ASCII, and the program's own Windows-1252 otherwise; the whole file decides, and a write keeps
// its encoding and its line ends, without adding a mark.
TEST(IniFile, AFileWithoutAMarkIsReadInTheEncodingItsBytesShowAndKeptSo)
{
    TestFolder folder;
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString value;
        QByteArray written; // after "n=è" is set
    } cases[] = {
        {"plain ASCII", "[A]\r\nk=Rossi\r\n", "Rossi", "[A]\r\nk=Rossi\r\nn=\xE8\r\n"},
        {"Windows-1252 accents", "[A]\r\nk=Societ\xE0 Srl\r\n", "Società Srl",
         "[A]\r\nk=Societ\xE0 Srl\r\nn=\xE8\r\n"},
        {"UTF-8 accents", "[A]\r\nk=Pasticceria Societ\xC3\xA0 Srl\r\n", "Pasticceria Società Srl",
         "[A]\r\nk=Pasticceria Societ\xC3\xA0 Srl\r\nn=\xC3\xA8\r\n"},
        {"UTF-8 with LF line ends", "[A]\nk=Forl\xC3\xAC\n; \xE2\x82\xAC\n", "Forlì",
         "[A]\nk=Forl\xC3\xAC\n; \xE2\x82\xAC\nn=\xC3\xA8\n"},
        {"Windows-1252 with LF line ends", "[A]\nk=Forl\xEC\n", "Forlì", "[A]\nk=Forl\xEC\nn=\xE8\n"},
        // One valid UTF-8 sequence does not make the file UTF-8 where another byte breaks it.
        {"UTF-8 sequence beside a Windows-1252 accent", "[A]\r\nk=\xC3\xA0 \xE0\r\n", "Ã\u00A0 à",
         "[A]\r\nk=\xC3\xA0 \xE0\r\nn=\xE8\r\n"},
        {"a UTF-8 sequence cut off at the end", "[A]\r\nk=Societ\xC3", "SocietÃ",
         "[A]\r\nk=Societ\xC3\r\nn=\xE8\r\n"},
        {"an overlong UTF-8 form", "[A]\r\nk=a\xC0\xAF", "aÀ¯", "[A]\r\nk=a\xC0\xAF\r\nn=\xE8\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.file("d.ini");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(IniFile::read(path, "A", "k"), c.value);
        IniFile::write(path, "A", "n", QStringLiteral("è"));
        EXPECT_EQ(ReadBytes(path), c.written);
        EXPECT_EQ(IniFile::read(path, "A", "k"), c.value);
    }
}

TEST(IniFile, WritesOnlyTheKeyAndKeepsNeighbours)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    WriteBytes(path, "[Accesso]\r\nValore=AA\r\nAltro = 1\r\n\r\n[Zeta]\r\nk=v\r\n");
    IniFile::write(path, "ACCESSO", "valore", "BB");
    IniFile::write(path, "Accesso", "Nuova chiave", QStringLiteral("è"));
    IniFile::write(path, "Nuova", "k", "1");
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[Accesso]\r\nvalore=BB\r\nAltro = 1\r\nNuova chiave=\xE8\r\n\r\n[Zeta]\r\nk=v\r\n"
                         "\r\n[Nuova]\r\nk=1\r\n"));
}

TEST(IniFile, AValueTheCodePageCannotHoldIsRefusedNamingItsKey)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    const QByteArray before("[Ditta Emittente]\r\nEmail=a@b.it\r\n");
    WriteBytes(path, before);
    try {
        IniFile::write(path, "Ditta Emittente", "Denominazione", QStringLiteral("Kowalski ≥ Łódź"));
        ADD_FAILURE() << "written";
    } catch (const NotWindows1252& refused) {
        EXPECT_EQ(refused.name(), "Denominazione");
        EXPECT_EQ(refused.character(), QStringLiteral("≥"));
    }
    EXPECT_EQ(ReadBytes(path), before);
    // A refused write leaves a missing file missing.
    const QString absent = folder.file("absent.ini");
    EXPECT_THROW(IniFile::write(absent, "Ditta Emittente", "Nome", QStringLiteral("Łódź")), NotWindows1252);
    EXPECT_FALSE(QFileInfo::exists(absent));
}

TEST(IniFile, AValueWithALineBreakOrAnotherControlCharacterIsRefusedNamingItsKey)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    const QByteArray before("[Ditta Emittente]\r\nDenominazione=Rossi\r\n\r\n[Aliquote IVA]\r\nAliquota 1=22,00\r\n");
    WriteBytes(path, before);
    // Each would end the line early or is no text a settings file holds.
    const QString values[] = {"Rossi\r\n[Aliquote IVA]\r\nAliquota 1=99,00", "Rossi\rAliquota 1=99", "Rossi\nx=1",
                              "Ros\tsi", QStringLiteral("Ros") + QChar(0) + "si", "Ros\x7Fsi",
                              QStringLiteral("Ros\u0085si")};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        IniFile::update(path, [&](IniFile& ini) {
            try {
                ini.setValue("Ditta Emittente", " Denominazione ", value);
                ADD_FAILURE() << "set";
            } catch (const IniValueRefused& refused) {
                EXPECT_EQ(refused.key(), "Denominazione");
            }
            EXPECT_EQ(ini.value("Aliquote IVA", "Aliquota 1"), "22,00");
            return true; // what the object holds is the file as it was
        });
        EXPECT_EQ(ReadBytes(path), before);
    }
    // Keys and sections are refused the same way; a refusal is an IniError to every writer.
    EXPECT_THROW(IniFile::write(path, "Ditta\nEmittente", "Nome", "x"), IniValueRefused);
    EXPECT_THROW(IniFile::write(path, "Ditta Emittente", "No\rme", "x"), IniError);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(IniFile, AFailedWriteLeavesTheOldFile)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    WriteBytes(path, "[A]\r\nb=1\r\n");
    {
        ReadOnlyFolder readOnly(folder.path());
        if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        EXPECT_THROW(IniFile::write(path, "A", "b", "2"), IniError);
    }
    EXPECT_EQ(IniFile::read(path, "A", "b"), "1");
}

// What another program may put under a settings file's name is refused at once, by a read and by
// a write, and stays as it was: a file too large to be settings, a pipe that would keep the read
// waiting, a folder.
TEST(IniFile, WhatIsNoSettingsFileIsRefusedAtOnceAndStaysAsItWas)
{
    const QByteArray key = "[A]\r\nb=1\r\n";
    const QByteArray padding = "; " + QByteArray(MaxSettingsBytes - key.size() - 4, 'x') + "\r\n";
    TestFolder folder;
    const QString atBound = folder.file("bound.ini");
    WriteBytes(atBound, padding + key);
    ASSERT_EQ(ReadBytes(atBound).size(), MaxSettingsBytes);
    EXPECT_EQ(IniFile::read(atBound, "A", "b"), "1");

    const QString tooLarge = folder.file("large.ini");
    WriteBytes(tooLarge, padding + "x" + key);
    const QString pipe = folder.file("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString inner = folder.file("folder.ini");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.ini"));
    for (const QString& path : {tooLarge, pipe, inner}) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo before(path);
        EXPECT_THROW(IniFile::read(path, "A", "b"), IniError);
        EXPECT_THROW(IniFile::write(path, "A", "b", "2"), IniError);
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
    }
    EXPECT_EQ(ReadBytes(tooLarge), padding + "x" + key);
}

// A link under the settings name that leads nowhere is told as no settings file, at once, and
// stays as it was.
TEST(IniFile, ALinkThatLeadsNowhereIsRefusedAtOnce)
{
    TestFolder folder;
    const QString path = folder.file("Brindel.ini");
    ASSERT_TRUE(QFile::link(QStringLiteral("manca.ini"), path));
    try {
        IniFile::write(path, "A", "b", "2");
        ADD_FAILURE() << "the settings were written";
    } catch (const IniError& failure) {
        EXPECT_EQ(failure.kind(), FileFailureKind::NotAFile) << failure.what();
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(folder.file("manca.ini")));
}

TEST(IniFile, ReportsAFileThatCannotBeWritten)
{
    TestFolder folder;
    EXPECT_THROW(IniFile::write(folder.file("missing-folder/a.ini"), "A", "b", "2"), IniError);
}

TEST(IniFile, ASaveRemovesWhatAnInterruptedSaveOfTheSameFileLeftAndNothingElse)
{
    TestFolder folder;
    const QString path = folder.file("Brindel.ini");
    WriteBytes(path, "[A]\r\nb=1\r\n");
    // A save killed between creating its temporary file and renaming it leaves the target's name,
    // the program's marker and six letters or digits.
    const QStringList leftovers{"Brindel.ini.brindel-tmp-tejQrN", "Brindel.ini.brindel-tmp-A0A0A9"};
    // Names of the user's, some as another program's temporary files would be.
    const QStringList others{"Brindel.ini.tejQrN",
                             "Brindel.ini.AAAAAA",
                             "Brindel.ini.bak",
                             "Brindel.ini.brindel-tmp-tejQrNx",
                             "Brindel.ini.brindel-tmp-tejQr",
                             "Brindel.ini.brindel-tmp-tej-rN",
                             "Brindel.ini.brindel-tmp-tejQr\u00e8",
                             "Altro.ini.brindel-tmp-tejQrN",
                             "brindel.ini.brindel-tmp-tejQrN",
                             "Brindel.inixbrindel-tmp-tejQrN"};
    for (const QString& name : leftovers + others)
        WriteBytes(folder.file(name), "[A]\r\n");

    IniFile::write(path, "A", "b", "2");
    EXPECT_EQ(IniFile::read(path, "A", "b"), "2");
    QStringList expected = others + QStringList{"Brindel.ini"};
    expected.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
}

TEST(IniFile, TwoProgramsWritingDifferentKeysAtOnceKeepBoth)
{
    // In memory, where the writes cost their locks and not the disk's syncs, so they meet often.
    MemoryFolder folder;
    const QString path = folder.filePath("Numerazione.ini");
    const QByteArray start("; impostazioni\r\n[Ditta Emittente]\r\nComune=Forl\xEC\r\n");
    WriteBytes(path, start);
    // Two workstations close their editors over and over, each time with a key of their own
    // changed: a write that undid another's would lose that key for good.
    constexpr int Closes = 200;
    const auto closeEditors = [&](const QString& key) {
        for (int i = 0; i < Closes; ++i)
            WriteSettingsBack(path, "ditta emittente", {QStringLiteral("%1 %2").arg(key).arg(i)},
                              {QString::number(i)}, {true});
    };
    OtherWorkstation other([&] {
        closeEditors("Banca");
        return QString();
    });
    ASSERT_TRUE(other.started());
    other.go();
    closeEditors("Pagamento");
    ASSERT_TRUE(other.report()) << "the other workstation's writes failed";

    const IniFile ini(path);
    for (const char* key : {"Pagamento", "Banca"}) {
        int lost = 0;
        for (int i = 0; i < Closes; ++i)
            lost +=
                ini.value("Ditta Emittente", QStringLiteral("%1 %2").arg(key).arg(i)) != QString::number(i);
        EXPECT_EQ(lost, 0) << key;
    }
    EXPECT_TRUE(ReadBytes(path).startsWith(start)) << "the lines around stay as they were";
}

TEST(IniFile, AFileAnotherProgramHoldsPastTheLockTimeoutIsBusyAndStaysAsItWas)
{
    TestFolder folder;
    const QString path = folder.file("Numerazione.ini");
    const QByteArray before("[Ditta Emittente]\r\nNome=Rossi\r\n");
    WriteBytes(path, before);
    const auto saved = LockTimeout();
    SetLockTimeout(std::chrono::milliseconds(300));

    // Another workstation is in the middle of its write until told to let go.
    int inside[2], release[2];
    ASSERT_TRUE(::pipe(inside) == 0 && ::pipe(release) == 0);
    OtherWorkstation holder([&] {
        ::close(release[1]);
        IniFile::update(path, [&](IniFile& ini) {
            ini.setValue("Ditta Emittente", "Nome", "Bianchi");
            char sign = 1;
            if (::write(inside[1], &sign, 1) == 1)
                while (::read(release[0], &sign, 1) > 0) {
                }
            return true;
        });
        return QString();
    });
    ::close(release[0]);
    ASSERT_TRUE(holder.started());
    holder.go();
    char sign = 0;
    ASSERT_EQ(::read(inside[0], &sign, 1), 1);

    try {
        WriteSettingsBack(path, "Ditta Emittente", {"Pagamento"}, {"30 gg"}, {true});
        ADD_FAILURE() << "written past another program's lock";
    } catch (const IniError& failure) {
        EXPECT_EQ(failure.kind(), FileFailureKind::Busy);
        EXPECT_EQ(WriteFailureText("Attenzione: dati non salvati.\n\r\n\rAccertarsi dei privilegi.",
                                   failure.kind()),
                  "Attenzione: dati non salvati.\n\r\n\r" + BusyAdvice());
    }
    EXPECT_EQ(ReadBytes(path), before);

    // Let go, the other write lands, and the next one goes over it.
    ::close(release[1]);
    ASSERT_TRUE(holder.report());
    WriteSettingsBack(path, "Ditta Emittente", {"Pagamento"}, {"30 gg"}, {true});
    EXPECT_EQ(ReadBytes(path), "[Ditta Emittente]\r\nNome=Bianchi\r\nPagamento=30 gg\r\n");
    SetLockTimeout(saved);
    ::close(inside[0]);
    ::close(inside[1]);
}
