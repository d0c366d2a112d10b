/*
 * Checks how the access password is read from and written to the Valore key of the [Accesso]
 * section, in a temporary folder. Reading deciphers the value; changing it first matches the old
 * password, then normalises and enciphers the new one. Failures come in two kinds: a false result
 * for a refused old password, an exception for a damaged value or a failed write.
 */
#include <common/IniFile.h>
#include <shell/Crypt.h>
#include <shell/PasswordStore.h>

#include <support/FileBytes.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>

#include <QFile>
#include <gtest/gtest.h>

TEST(PasswordStore, ShippedFileHoldsTheFirstAccessPassword)
{
    TestFolder folder;
    const QString shipped = QStringLiteral(BRINDEL_ASSETS "/unins000.dll");
    // Works on a copy at the store's own path; the shipped file is only read.
    ASSERT_TRUE(QFile::copy(shipped, PasswordStore::filePath()));
    EXPECT_EQ(PasswordStore::stored(), QStringLiteral("PERGOLABRUMOSA"));
    EXPECT_TRUE(ReadBytes(shipped).startsWith("[Accesso]\r\nValore="));
    EXPECT_TRUE(ReadBytes(shipped).endsWith("\r\n"));
}

TEST(PasswordStore, MissingFileSectionOrKeyGiveTheEmptyPassword)
{
    TestFolder folder;
    EXPECT_EQ(PasswordStore::stored(), QString());
    // Two near misses: the right key under another section, and the right section with another
    // key.
    WriteBytes(PasswordStore::filePath(), "[Altro]\r\nValore=0A220D\r\n[Accesso]\r\nChiave=0A220D\r\n");
    EXPECT_EQ(PasswordStore::stored(), QString());
}

TEST(PasswordStore, DamagedValueThrows)
{
    TestFolder folder;
    // Differs from the readable 0A220D only in its fourth character, a Z, which must raise an
    // error instead of passing for an empty password.
    WriteBytes(PasswordStore::filePath(), "[Accesso]\r\nValore=0A2Z0D\r\n");
    EXPECT_THROW(PasswordStore::stored(), PasswordFormatError);
}

TEST(PasswordStore, ChangeStoresTheNormalisedPasswordAndKeepsOtherLines)
{
    TestFolder folder;
    WriteBytes(PasswordStore::filePath(), "; installazione\r\n[Accesso]\r\nValore=0A220D\r\nAltro=1\r\n");
    // The stored value reads as AAA, so typing aaa matches whatever the case. The new password
    // loses its outer spaces and keeps the inner one.
    EXPECT_TRUE(PasswordStore::change(QStringLiteral("aaa"), QStringLiteral("  nuova Chiave è ")));
    EXPECT_EQ(PasswordStore::stored(), QString::fromUtf8("NUOVA CHIAVE è"));
    // Comparing whole bytes proves that the comment line, the line order, the CR LF endings and
    // the unrelated key survive the change.
    EXPECT_EQ(ReadBytes(PasswordStore::filePath()),
              "; installazione\r\n[Accesso]\r\nValore=" +
                  EncipherPassword(QString::fromUtf8("NUOVA CHIAVE è")).toLatin1() + "\r\nAltro=1\r\n");
}

TEST(PasswordStore, ChangeGivenAnotherOldPasswordWritesNothing)
{
    TestFolder folder;
    // With no file the stored password reads as empty, yet an empty old password is still refused
    // and no file is created.
    EXPECT_FALSE(PasswordStore::change(QString(), QStringLiteral("nuova")));
    EXPECT_FALSE(QFile::exists(PasswordStore::filePath()));
    const QByteArray original = "[Accesso]\r\nValore=0A220D\r\n";
    WriteBytes(PasswordStore::filePath(), original);
    EXPECT_FALSE(PasswordStore::change(QStringLiteral("aab"), QStringLiteral("nuova")));
    EXPECT_EQ(ReadBytes(PasswordStore::filePath()), original);
}

TEST(PasswordStore, FailedChangeKeepsTheOldPassword)
{
    TestFolder folder;
    const QByteArray original = "[Accesso]\r\nValore=0A220D\r\n";
    WriteBytes(PasswordStore::filePath(), original);
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    // A failed write throws, so callers can tell it from the false that means a wrong old
    // password.
    EXPECT_THROW(PasswordStore::change(QStringLiteral("aaa"), QStringLiteral("nuova")), IniError);
    EXPECT_EQ(ReadBytes(PasswordStore::filePath()), original);
    EXPECT_EQ(PasswordStore::stored(), QStringLiteral("AAA"));
}

TEST(PasswordStore, NormalisesAndChecksTypedPasswords)
{
    EXPECT_EQ(NormalizePassword(QStringLiteral(" \tPergola brumosa \r\n")),
              QStringLiteral("PERGOLA BRUMOSA"));
    // Accented letters stay in lower case while the plain ones are raised.
    EXPECT_EQ(NormalizePassword(QString::fromUtf8("città")), QString::fromUtf8("CITTà"));
    // ÿ is the last character of Latin-1, the range the enciphered text above is compared in; the
    // euro sign lies outside it.
    EXPECT_TRUE(IsStorablePassword(QString::fromUtf8("àèìòù ÿ")));
    EXPECT_FALSE(IsStorablePassword(QString::fromUtf8("prezzo€")));
}
