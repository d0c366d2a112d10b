#include <common/IniFile.h>

#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(IniFile, ReadsWithTheWindowsProfileRules)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    writeBytes(path, "; note\r\n[Aliquote IVA]\r\n  Aliquota 1 =  22,00 \r\nCitt\xE0=\"Forl\xEC\"\r\n[Altro]\r\nx=1\r\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.value("aliquote iva", "ALIQUOTA 1"), "22,00");
    EXPECT_EQ(ini.value("Aliquote IVA", QStringLiteral("Città")), QStringLiteral("Forlì"));
    EXPECT_EQ(ini.value("Aliquote IVA", "x", "none"), "none");
    EXPECT_EQ(ini.value("Missing", "x", "d"), "d");
    EXPECT_EQ(IniFile::read(folder.file("absent.ini"), "A", "b", "fallback"), "fallback");
}

TEST(IniFile, WritesOnlyTheKeyAndKeepsNeighbours)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    writeBytes(path, "[Accesso]\r\nValore=AA\r\nAltro = 1\r\n\r\n[Zeta]\r\nk=v\r\n");
    IniFile::write(path, "ACCESSO", "valore", "BB");
    IniFile::write(path, "Accesso", "Nuova chiave", QStringLiteral("è"));
    IniFile::write(path, "Nuova", "k", "1");
    EXPECT_EQ(readBytes(path), QByteArray("[Accesso]\r\nvalore=BB\r\nAltro = 1\r\nNuova chiave=\xE8\r\n\r\n[Zeta]\r\nk=v\r\n"
                                          "\r\n[Nuova]\r\nk=1\r\n"));
}

TEST(IniFile, AFailedWriteLeavesTheOldFile)
{
    TestFolder folder;
    const QString path = folder.file("a.ini");
    writeBytes(path, "[A]\r\nb=1\r\n");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(folder.file("probe")).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_THROW(IniFile::write(path, "A", "b", "2"), IniError);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(IniFile::read(path, "A", "b"), "1");
}

TEST(IniFile, ReportsAFileThatCannotBeWritten)
{
    TestFolder folder;
    EXPECT_THROW(IniFile::write(folder.file("missing-folder/a.ini"), "A", "b", "2"), IniError);
}
