#include <einvoice/AliquoteIva.h>
#include <einvoice/CodeListPicker.h>
#include <einvoice/DataCheck.h>
#include <einvoice/FattureXML.h>
#include <einvoice/FattureXMLHelp.h>
#include <einvoice/FattureXMLModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/NaturaCodes.h>
#include <einvoice/NumerazioneXML.h>
#include <einvoice/WrittenNames.h>
#include <einvoice/XmlSaveDialog.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/FittedLabel.h>
#include <ui/Forms.h>
#include <ui/KeyFilters.h>
#include <ui/UserEdits.h>

#include <common/DocumentNumbers.h>
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/FullDisk.h>
#include <support/HelpText.h>
#include <support/LookChecks.h>
#include <support/OtherWorkstation.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// An invoice record from (field, text) pairs, with the flags a save writes for the choices of
// a new invoice.
Record Invoice(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record record(InvoiceLayout());
    for (const auto& [field, text] : fields)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    record.setFlag(XmlDenominazioneDittaFlag, true);
    record.setFlag(XmlCognomeDittaFlag, false);
    record.setFlag(XmlDenominazioneClienteFlag, true);
    record.setFlag(XmlCognomeClienteFlag, false);
    record.setFlag(XmlCodiceDestFlag, false);
    record.setFlag(XmlPecDestFlag, true);
    record.setFlag(SaldataFlag, false);
    return record;
}

void Archive(const Record& record)
{
    InvoiceFile().append(record.bytes());
}

QString SettingsPath()
{
    return AppContext::filePath(InvoiceSettingsFileName);
}

// A fresh program folder, a scripted platform, a main menu and the editor registered as at
// start-up, shown as the electronic-invoice menu shows it.
class InvoiceEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        menu = new QWidget;
        Forms::add(QStringLiteral("frmAvvio"), menu);
        editor = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), editor);
    }
    void TearDown() override { Forms::clear(); }

    void open()
    {
        ShowInstead(frmFattureXML(), menu);
        ShowActive(*editor);
        // The client area of the maximised editor on a 1366 x 768 screen: the work area keeps
        // its size, so a smaller screen would show only its top left part.
        editor->resize(1366, 740);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QString text(const QString& name) const { return editor->text(name); }
    void set(const QString& name, const QString& value) const { editor->setText(name, value); }
    // `value` typed over what the field shows, as the user does (nothing: the field cleared).
    void typeOver(const QString& name, const QString& value) const
    {
        auto* edit = part<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        if (value.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        Type(edit, value);
    }
    template <class W = QWidget> W* part(const QString& name) const { return editor->component<W>(name); }
    // The fields Save requires, filled.
    void fillRequired() const
    {
        set("txtDenominazioneDitta", "Officina Rossi");
        set("txtDenominazioneCliente", "Bianchi Srl");
        set("txtQuant01", "2");
        set("txtDescBene01", "Revisione");
        set("txtPrezzoUni01", "50,00");
    }
    QWidget* focus() const
    {
        QWidget* focused = QApplication::focusWidget();
        // An editable combo hands its focus to its line edit.
        if (focused && qobject_cast<QComboBox*>(focused->parentWidget())) return focused->parentWidget();
        return focused;
    }

    TestFolder folder;
    FakePlatform fake;
    QWidget* menu = nullptr;
    TfrmFattureXML* editor = nullptr;
};

} // namespace

TEST(InvoiceNumbering, NewProposesTheFirstNumberPlusTheArchivedInvoices)
{
    struct Case
    {
        const char* start;
        int archived;
        std::optional<QString> number;
    };
    const Case cases[] = {
        {"1", 0, "00001"},
        {"", 0, "00001"},
        {" 100 ", 3, "00103"},
        {"0", 0, "00000"},
        {"1", 41, "00042"},
        {"99999", 1, "100000"},
        {"abc", 2, std::nullopt},
        {"-3", 0, std::nullopt},
        {"+7", 0, "00007"},
        {"99999999999", 3, "100000000002"},
        // Past the largest 64-bit number the sum goes on exactly.
        {"9223372036854775807", 1, "9223372036854775808"},
        {"99999999999999999999", 0, "99999999999999999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedInvoiceNumber(c.start, c.archived), c.number) << c.start;
}

TEST(InvoiceNumbering, TheTransmissionCounterIsTheNumbersLastFiveCharacters)
{
    EXPECT_EQ(TransmissionCounter(" 0000123 "), "00123");
    EXPECT_EQ(TransmissionCounter("12"), "12");
    // With no earlier year holding the number, the year changes nothing.
    EXPECT_EQ(TransmissionCounter("00001", 2026, false), "00001");
    // A number no year can be joined to keeps its last five characters.
    EXPECT_EQ(TransmissionCounter("A0001", 2026, true), "A0001");
    EXPECT_EQ(TransmissionCounter("123456", 2026, true), "23456");
    EXPECT_EQ(TransmissionCounter("00001", 1999, true), "00001");
}

TEST(InvoiceNumbering, ALaterYearsTransmissionCounterDiffersFromEveryOtherYearsAndFromAnyNumbersDigits)
{
    QSet<QString> seen;
    for (int year = 2000; year <= 2435; year += 7)
        for (const char* number : {"00001", "00002", "09999", "10000", "99999"}) {
            const QString counter = TransmissionCounter(number, year, true);
            EXPECT_TRUE(IsSendNumber(counter)) << counter.toStdString();
            EXPECT_TRUE(counter.at(0).isLetter()) << counter.toStdString();
            EXPECT_FALSE(seen.contains(counter)) << number << " " << year;
            seen.insert(counter);
        }
    EXPECT_EQ(TransmissionCounter("00001", 2026, true), TransmissionCounter("1", 2026, true));
    EXPECT_NE(TransmissionCounter("00001", 2026, true), TransmissionCounter("00001", 2027, true));
}

TEST(InvoiceNumbering, EveryInvoiceOfTheArchiveIsGivenASendNumberOfItsOwn)
{
    using Archive = std::vector<ArchivedInvoiceNumber>;
    Archive many;
    for (int year : {2025, 2026, 2027})
        for (int n = 1; n <= 40; ++n)
            many.push_back({QStringLiteral("FT%1").arg(n, 3, 10, QLatin1Char('0')), year});
    const std::vector<std::pair<const char*, Archive>> archives = {
        {"letters in two years", {{"FT001", 2025}, {"FT001", 2026}}},
        {"letters and digits in three years",
         {{"FT001", 2025}, {"00001", 2025}, {"FT001", 2026}, {"1", 2026}, {"FT001", 2027}, {"00001", 2027}}},
        {"a number above 99999", {{"123456", 2025}, {"123456", 2026}}},
        {"years outside 2000-2435", {{"00001", 1999}, {"00001", 2000}, {"00007", 2435}, {"00007", 2436}}},
        {"a name picked before another year took it", {{"AB12", 2025}, {"AB12", 2026}, {"AB12", 2027}}},
        {"many numbers in three years", many},
    };
    for (const auto& [what, archive] : archives) {
        SCOPED_TRACE(what);
        QHash<QString, QString> given; // name -> number and year
        QHash<QString, int> earliest;
        for (const ArchivedInvoiceNumber& stored : archive)
            if (stored.year > 0) {
                const QString key = DocumentNumberKey(stored.number);
                earliest[key] = earliest.contains(key) ? std::min(earliest[key], stored.year) : stored.year;
            }
        for (size_t i = 0; i < archive.size(); ++i) {
            const ArchivedInvoiceNumber& invoice = archive[i];
            const QString name = ProposedSendNumber(archive, invoice.number, invoice.year);
            const QString who = invoice.number + "/" + QString::number(invoice.year);
            const QString key = DocumentNumberKey(invoice.number);
            if (invoice.year <= 0 || earliest.value(key) >= invoice.year) {
                // The earliest year's files keep their names.
                EXPECT_EQ(name, RightText(invoice.number, 5)) << who.toStdString();
            } else {
                EXPECT_TRUE(IsSendNumber(name)) << who.toStdString() << " " << name.toStdString();
                // A whole number up to 99999 of 2000-2435 keeps the name it was given before.
                if (IsAllDigits(key) && key.toInt() <= 99999 && invoice.year >= 2000 &&
                    invoice.year <= 2435) {
                    EXPECT_EQ(name, TransmissionCounter(invoice.number, invoice.year, true));
                }
            }
            // One name for one number of one year, never for two.
            const QString one = key + "/" + QString::number(invoice.year);
            EXPECT_EQ(given.value(name, one), one) << name.toStdString();
            given.insert(name, one);
            // An invoice keeps the name it was proposed before it was stored.
            const Archive before(archive.begin(), archive.begin() + qsizetype(i));
            EXPECT_EQ(ProposedSendNumber(before, invoice.number, invoice.year), name) << who.toStdString();
        }
    }
}

TEST(InvoiceNumbering, NoTwoInvoicesAreGivenOneFileNameWhateverTheirNumbers)
{
    using Archive = std::vector<ArchivedInvoiceNumber>;
    // Typed numbers shaped as the names the program gives: a later year's code and a picked name.
    const QString code2026 = TransmissionCounter("00001", 2026, true);
    const QString picked2026 = ProposedSendNumber({{"FT001", 2025}}, "FT001", 2026);
    const std::vector<std::pair<const char*, Archive>> archives = {
        {"a later year's code typed earlier", {{"00001", 2025}, {code2026, 2025}, {"00001", 2026}}},
        {"a later year's code typed later", {{"00001", 2025}, {"00001", 2026}, {code2026, 2025}}},
        {"a picked name typed earlier", {{"FT001", 2025}, {picked2026, 2025}, {"FT001", 2026}}},
        {"a picked name typed later", {{"FT001", 2025}, {"FT001", 2026}, {picked2026, 2026}}},
        {"above 99999", {{"123456", 2025}, {"23456", 2025}, {"0123456", 2026}, {"23456", 2026}}},
        {"letters in three years", {{"FT001", 2025}, {"XFT001", 2025}, {"FT001", 2026}, {"FT001", 2027}}},
        {"small and capital letters", {{"ab123", 2025}, {"AB123", 2025}, {"xab123", 2026}}},
        {"a date that cannot be read", {{"00001", 0}, {"00001", 2025}, {"00001", 2026}}},
        // An earlier year's invoice typed in after a later year's was stored and its file written.
        {"letters of an earlier year stored later", {{"FT002", 2026}, {"FT002", 2025}}},
        {"digits of an earlier year stored later", {{"00007", 2026}, {"00007", 2025}}},
        {"years stored backwards", {{"00001", 2027}, {"00001", 2026}, {"00001", 2025}, {"00001", 2028}}},
        {"a middle year stored last", {{"00001", 2025}, {"00001", 2027}, {"00001", 2026}, {"FT001", 2027}}},
    };
    for (const auto& [what, archive] : archives) {
        SCOPED_TRACE(what);
        // Storing more invoices renames none stored before them.
        const std::vector<QString> names = GivenSendNumbers(archive);
        for (size_t stored = 0; stored < archive.size(); ++stored) {
            const std::vector<QString> earlier =
                GivenSendNumbers(Archive(archive.begin(), archive.begin() + qsizetype(stored)));
            EXPECT_EQ(earlier, std::vector<QString>(names.begin(), names.begin() + qsizetype(stored)))
                << stored;
        }
        QHash<QString, size_t> given; // file name -> invoice
        for (size_t i = 0; i < archive.size(); ++i) {
            const ArchivedInvoiceNumber& invoice = archive[i];
            const QString who = invoice.number + "/" + QString::number(invoice.year);
            const QString name = ProposedSendNumber(archive, invoice.number, invoice.year);
            EXPECT_TRUE(IsSendNumber(name)) << who.toStdString() << " " << name.toStdString();
            const QString file = name.toUpper();
            EXPECT_FALSE(given.contains(file)) << who.toStdString() << " is given " << name.toStdString();
            given.insert(file, i);
            // Named as it was before later invoices were stored.
            const Archive before(archive.begin(), archive.begin() + qsizetype(i));
            EXPECT_EQ(ProposedSendNumber(before, invoice.number, invoice.year), name) << who.toStdString();
            // Its name typed for no other invoice of the archive is free; typed for one, it names it.
            EXPECT_FALSE(SendNumberHolder(archive, invoice.number, invoice.year, name)) << who.toStdString();
            for (const ArchivedInvoiceNumber& other : archive) {
                if (&other == &invoice) continue;
                const auto holder = SendNumberHolder(archive, other.number, other.year, name.toLower());
                EXPECT_EQ(holder ? holder->number + "/" + QString::number(holder->year) : QString(), who);
            }
        }
    }
}

// Files written for every invoice, then the archive edited in every order: a written name stays
// its file's. An invoice stored as its file was written keeps the name; one renumbered or redated
// into another year is another document, and no invoice, it or a new one, is proposed the name of
// a file written before, also of an invoice no longer in the archive (put back from a copy
// without it).
TEST(InvoiceNumbering, AWrittenFilesNameStaysItsFilesWhateverIsEditedLater)
{
    struct Invoice
    {
        int id;
        QString number;
        QString date;
        bool asWritten = true; // stored as its file was written
    };
    enum Edit
    {
        RenumberFirst,
        RedateFirst,
        RenumberSecond,
        DeleteLast,
        Add
    };
    const char* const edits[] = {"renumber the first", "redate the first", "renumber the second",
                                 "delete the last", "add one"};
    const auto year = [](const QString& date) { return date.right(4).toInt(); };
    std::vector<int> order = {RenumberFirst, RedateFirst, RenumberSecond, DeleteLast, Add};
    do {
        std::vector<Invoice> archive = {
            {1, "00001", "05/03/2026"}, {2, "00001", "05/01/2027"}, {3, "00002", "10/01/2027"}};
        KnownSendNumbers known;
        QHash<int, QString> names; // invoice -> the name of its written file
        int nextId = 4;
        const auto stored = [&] {
            std::vector<ArchivedInvoiceNumber> numbers;
            for (const Invoice& invoice : archive)
                numbers.push_back({invoice.number, year(invoice.date), invoice.date});
            return numbers;
        };
        const auto writeFile = [&](size_t at) {
            const Invoice& invoice = archive[at];
            const QString name =
                ProposedSendNumber(stored(), invoice.number, year(invoice.date), known, int(at) + 1);
            ASSERT_FALSE(
                SendNumberHolder(stored(), invoice.number, year(invoice.date), name, known, int(at) + 1));
            const auto line = NewSendNumberLine(known.written, stored(), int(at) + 1, name);
            ASSERT_TRUE(line);
            known.written.push_back(*line);
            names.insert(invoice.id, name);
        };
        // A save writes the record alone.
        const auto save = [&](size_t at, const QString& number, const QString& date) {
            Invoice& invoice = archive[at];
            invoice.asWritten = invoice.asWritten &&
                                DocumentNumberKey(number) == DocumentNumberKey(invoice.number) &&
                                year(date) == year(invoice.date);
            invoice.number = number;
            invoice.date = date;
        };
        for (size_t at = 0; at < archive.size(); ++at)
            writeFile(at);

        QString done;
        for (const int edit : order) {
            done += QString::fromLatin1(edits[edit]) + "; ";
            SCOPED_TRACE(done.toStdString());
            switch (edit) {
            case RenumberFirst:
                save(0, "00007", archive[0].date);
                break;
            case RedateFirst:
                save(0, archive[0].number, "05/03/2028");
                break;
            case RenumberSecond:
                save(1, "00003", archive[1].date);
                break;
            case DeleteLast:
                archive.pop_back();
                break;
            case Add:
                archive.push_back({nextId++, "00001", "07/07/2029"});
                writeFile(archive.size() - 1);
                break;
            }
            const std::vector<QString> given = GivenSendNumbers(stored(), known.written);
            QSet<QString> seen;
            for (size_t at = 0; at < archive.size(); ++at) {
                const Invoice& invoice = archive[at];
                const std::string who = (invoice.number + "/" + invoice.date).toStdString();
                const QString proposed =
                    ProposedSendNumber(stored(), invoice.number, year(invoice.date), known, int(at) + 1);
                EXPECT_EQ(proposed, given[at]) << who;
                for (auto file = names.cbegin(); file != names.cend(); ++file) {
                    const bool own = file.key() == invoice.id && invoice.asWritten;
                    EXPECT_EQ(proposed == file.value(), own) << who << " and " << file.value().toStdString();
                    // Every other file's name is refused for it, naming the holder.
                    if (!own) {
                        EXPECT_TRUE(SendNumberHolder(stored(), invoice.number, year(invoice.date),
                                                     file.value().toLower(), known, int(at) + 1))
                            << who << " may take " << file.value().toStdString();
                    }
                }
                EXPECT_FALSE(seen.contains(given[at].toUpper()))
                    << who << " shares " << given[at].toStdString();
                seen.insert(given[at].toUpper());
            }
            // A new invoice, of a number and year that stored invoices had, is proposed no written
            // file's name.
            for (const auto& [number, date] : {std::pair{"00001", "05/03/2026"}, {"00001", "05/01/2027"}}) {
                const QString fresh = ProposedSendNumber(stored(), number, year(date), known, NotStored);
                for (const QString& name : names)
                    EXPECT_NE(fresh.toUpper(), name.toUpper()) << number << " " << date;
            }
            // The names survive their file.
            const ParsedSendNumbers reread = ParseWrittenSendNumbers(WrittenSendNumbersBytes(known.written));
            EXPECT_TRUE(reread.foreignLines.empty());
            EXPECT_EQ(reread.names, known.written);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The file as a user's text editor may leave it is read; a line that does not read as a name is
// named by its number, never guessed at.
TEST(InvoiceNumbering, AFileOfWrittenNamesIsReadAsAnEditorLeavesItAndForeignLinesAreNamed)
{
    const WrittenSendNumbers written = {{0, "FT001", "FT;001\r\n", "05/03/2026"},
                                        {12, "BLVC1", "00001", ""},
                                        {FoundInFolder, "0A000", "00002", "05/03/2021"}};
    ParsedSendNumbers parsed = ParseWrittenSendNumbers(WrittenSendNumbersBytes(written));
    EXPECT_EQ(parsed.names, written);
    EXPECT_TRUE(parsed.foreignLines.empty());

    const WrittenSendNumbers two = {{1, "00001", "00001", "05/03/2026"}, {2, "00002", "00002", "06/03/2026"}};
    const std::pair<const char*, QByteArray> kept[] = {
        {"a byte-order mark", "\xEF\xBB\xBF"
                              "1;00001;00001;05%2F03%2F2026\r\n2;00002;00002;06%2F03%2F2026\r\n"},
        {"line feeds", "1;00001;00001;05%2F03%2F2026\n2;00002;00002;06%2F03%2F2026\n"},
        {"carriage returns", "1;00001;00001;05%2F03%2F2026\r2;00002;00002;06%2F03%2F2026"},
        {"blank lines and blanks",
         "\r\n  \r\n1;00001;00001;05%2F03%2F2026 \r\n\r\n\t2;00002;00002;06%2F03%2F2026\r\n\r\n"},
    };
    for (const auto& [what, bytes] : kept) {
        parsed = ParseWrittenSendNumbers(bytes);
        EXPECT_EQ(parsed.names, two) << what;
        EXPECT_TRUE(parsed.foreignLines.empty()) << what;
    }
    // Saved as Unicode with a mark, and a text typed in as the editor saves it: UTF-8, or else
    // Windows-1252.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    EXPECT_EQ(ParseWrittenSendNumbers(utf16.encode(QStringLiteral("1;00001;00001;05%2F03%2F2026\r\n"))).names,
              WrittenSendNumbers({two[0]}));
    for (const QByteArray& degree : {QByteArray("\xC2\xB0"), QByteArray("\xB0")})
        EXPECT_EQ(ParseWrittenSendNumbers("1;00001;N" + degree + "1;05/03/2026\r\n").names,
                  WrittenSendNumbers({{1, "00001", QStringLiteral("N°1"), "05/03/2026"}}))
            << degree.toHex().toStdString();

    parsed = ParseWrittenSendNumbers("1;AB123;00001\r\nx;AB123;00001;05/03/2026\r\n"
                                     "2;00002;00002;06%2F03%2F2026\r\n\r\n-1;AB123;1;05/03/2026\n"
                                     "1;;00001;05/03/2026\n1;AB123;00001;05/03/2026;more\n");
    EXPECT_EQ(parsed.names, WrittenSendNumbers({two[1]}));
    EXPECT_EQ(parsed.foreignLines, std::vector<int>({1, 2, 5, 6, 7}));
}

// A name found on another invoice's file is no invoice's: no invoice is proposed it. It takes no
// name from the invoice a line remembers it for, which keeps it: a scan of a folder finds a file
// of that name only where the file holds another invoice than the line says.
TEST(InvoiceNumbering, ANameFoundOnAnotherInvoicesFileIsNoInvoicesNameAndTakesNoRememberedOne)
{
    const std::vector<ArchivedInvoiceNumber> archive = {{"00001", 2021, "05/03/2021"},
                                                        {"00002", 2021, "05/03/2021"}};
    const WrittenSendNumbers remembered = {{1, "00001", "00001", "05/03/2021"}};
    ASSERT_EQ(ProposedSendNumber(archive, "00001", 2021, {remembered}, 1), "00001");
    WrittenSendNumbers found = remembered;
    found.push_back({FoundInFolder, "00001", "00007", "01/02/2021"});
    found.push_back({FoundInFolder, "00002", "00008", "01/02/2021"});
    const KnownSendNumbers known{found};
    EXPECT_EQ(ProposedSendNumber(archive, "00001", 2021, known, 1), "00001");
    EXPECT_EQ(RememberedSendNumbers(archive, found, 1), QStringList{"00001"});
    EXPECT_FALSE(NewSendNumberLine(found, archive, 1, "00001"));
    for (const int position : {2, NotStored}) {
        const QString name = ProposedSendNumber(archive, "00002", 2021, known, position);
        EXPECT_NE(name, "00001") << position;
        EXPECT_NE(name, "00002") << position;
    }
    const auto holder = SendNumberHolder(archive, "00002", 2021, "00002", known, 2);
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->stored);

    // The file a line remembers is told by the name, the number and the date it holds.
    const QDate date(2021, 3, 5);
    EXPECT_TRUE(RemembersSendNumberFor(found, "00001", "1", date));
    EXPECT_FALSE(RemembersSendNumberFor(found, "00001", "00001", date.addYears(1)));
    EXPECT_FALSE(RemembersSendNumberFor(found, "00001", "00002", date));
    EXPECT_FALSE(RemembersSendNumberFor(found, "00002", "00008", QDate(2021, 2, 1))); // found, no one's
}

TEST(InvoiceNumbering, CounterNamesAreNoNameANumberOrAYearGives)
{
    EXPECT_EQ(CounterSendNumber(0), "0A000");
    EXPECT_EQ(CounterSendNumber(1), "0A001");
    EXPECT_EQ(CounterSendNumber(36 * 36 * 36), "0B000");
    EXPECT_EQ(CounterSendNumber(26 * 36 * 36 * 36), "1A000");
    EXPECT_FALSE(CounterSendNumber(10 * 26 * 36 * 36 * 36));
    for (const int index : {0, 1, 35, 46655, 46656, 1213055, 12130559}) {
        const QString name = CounterSendNumber(index).value_or(QString());
        EXPECT_TRUE(IsSendNumber(name)) << index;
        EXPECT_EQ(CounterIndexOf(name.toLower()), index) << name.toStdString();
    }
    for (const char* other : {"00001", "A0001", "Z0A1B", "FT001", "0a00", "0A00-"})
        EXPECT_FALSE(CounterIndexOf(other)) << other;
    // No name from a number of figures, of any year, is a counter name.
    for (const int year : {2025, 2100, 2435})
        for (const char* number : {"00001", "12345", "99999", "7"}) {
            EXPECT_FALSE(CounterIndexOf(TransmissionCounter(number, year, true))) << number;
            EXPECT_FALSE(CounterIndexOf(TransmissionCounter(number, year))) << number;
        }
}

TEST_F(InvoiceEditorTest, AProposedSendNumberFollowsTheNumberAndDateATypedOneStays)
{
    Archive(Invoice({{"Numero", "FT001"}, {"Data", "01/02/2025"}}));
    Archive(Invoice({{"Numero", "00002"}, {"Data", "02/02/2026"}}));
    const QString later = ProposedSendNumber({{"FT001", 2025}, {"00002", 2026}}, "FT001", 2026);
    ASSERT_NE(later, "FT001");

    // A new invoice of the stored invoice's number and year is another invoice: never its name.
    const QString again =
        ProposedSendNumber({{"FT001", 2025}, {"00002", 2026}}, "FT001", 2025, {}, NotStored);
    ASSERT_NE(again, "FT001");

    open();
    set("txtNumero", "00003");
    set("txtData", "02/02/2026");
    editor->btnSezioneBluClick(5);
    ASSERT_EQ(text("txtProgressivo"), "00003");

    // The number typed in the header: the send number is the new number's.
    typeOver("txtNumero", "FT001");
    EXPECT_EQ(text("txtProgressivo"), later);
    // The date picked: the send number follows its year.
    set("txtData", "03/03/2025");
    EXPECT_EQ(text("txtProgressivo"), again);
    set("txtData", "03/03/2026");
    EXPECT_EQ(text("txtProgressivo"), later);

    // A send number the user typed stays as typed.
    typeOver("txtProgressivo", "abcde");
    ASSERT_EQ(text("txtProgressivo"), "ABCDE");
    typeOver("txtNumero", "00003");
    set("txtData", "04/04/2027");
    EXPECT_EQ(text("txtProgressivo"), "ABCDE");
    // Entering the section again proposes it again.
    editor->btnSezioneBluClick(1);
    editor->btnSezioneBluClick(5);
    EXPECT_EQ(text("txtProgressivo"), "00003");
}

TEST_F(InvoiceEditorTest, FirstShowingWithoutSettingsGivesTheDefaultsAndAnEmptyInvoice)
{
    open();
    EXPECT_EQ(editor->windowTitle(), " Brindel 3.0 - Gestione Fatture XML");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), "RF01 - Regime Ordinario");
    EXPECT_EQ(text("txtTipoDocumento"), "TD01 - Fattura");
    EXPECT_EQ(text("txtDivisa"), "EUR - Euro");
    EXPECT_EQ(text("txtPaeseCliente"), "IT - Italia");
    EXPECT_EQ(text("txtNazioneCliente"), "IT - Italia");
    EXPECT_EQ(text("lblTotFattura"), "---");
    EXPECT_EQ(text("txtNumero"), "");
    EXPECT_EQ(text("lblPosizione"), "");
    EXPECT_TRUE(part<QRadioButton>("optCognomeDitta")->isChecked());
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}),
              QStringList({"22,00", "10,00", "5,00"}));
    auto* rate = editor->rows().at<QComboBox>("txtPercIva", 37);
    ASSERT_EQ(rate->count(), 3);
    EXPECT_EQ(rate->itemText(0), "22,00");
    EXPECT_EQ(rate->itemText(2), "5,00");
    EXPECT_EQ(editor->currentSection(), 1);
    EXPECT_EQ(focus(), part("txtDenominazioneDitta"));
    EXPECT_TRUE(part<QCheckBox>("chkDenominazioneCliente")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("chkPecDest")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkCodiceDest")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkCognomeCliente")->isChecked());
    EXPECT_FALSE(part<QPushButton>("btnCreaXML")->isEnabled());
    for (const char* enabled : {"cmdStampa", "cmdTrova", "cmdDaSaldare", "cmdEsporta"})
        EXPECT_TRUE(part(enabled)->isEnabled()) << enabled;
    EXPECT_FALSE(part("cmdImportaPrev")->isEnabled());
    // Every section fits the work area's frame.
    for (int k = 1; k <= TfrmFattureXML::SectionCount; ++k) {
        editor->ShowSection(k);
        const QSize needed = part("shpSfondo")->minimumSizeHint();
        EXPECT_LE(needed.width(), 1016) << k;
        EXPECT_LE(needed.height(), 713) << k;
    }
}

// The work area keeps one size whatever section is shown, so the toolbar and the tabs stay put
// under the mouse as the user moves from tab to tab.
TEST_F(InvoiceEditorTest, TheWorkAreaKeepsItsSizeFromSectionToSection)
{
    open();
    editor->ShowSection(1);
    const QSize first = part("shpSfondo")->sizeHint();
    for (int k = 2; k <= TfrmFattureXML::SectionCount; ++k) {
        editor->ShowSection(k);
        EXPECT_EQ(part("shpSfondo")->sizeHint(), first) << k;
    }
}

// The total keeps its width whatever it shows, so the page buttons beside it never move under
// the pointer; every total shows whole, one too long for the record in a smaller font.
TEST_F(InvoiceEditorTest, TheTotalKeepsItsWidthAndTheButtonsBesideItStay)
{
    open();
    editor->btnSezioneBluClick(3);
    auto* total = dynamic_cast<FittedLabel*>(part<QLabel>("lblTotFattura"));
    ASSERT_NE(total, nullptr);
    const auto places = [this] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList result;
        for (const char* name : {"btnIndietro", "btnAvanti", "btnCalcolaTotFattura", "lblTotFattura"}) {
            const QRect place = part(QString::fromLatin1(name))->geometry();
            result << QStringLiteral("%1 at %2 width %3").arg(name).arg(place.x()).arg(place.width());
        }
        return result;
    };
    const QStringList before = places();
    struct Case
    {
        const char* price;
        const char* shown;
        bool ownFont; // drawn in the label's own font
    };
    const Case cases[] = {
        {"1,00", "1,00", true},
        {"123456789012,35", "123456789012,35", true}, // fifteen characters, as the record keeps
        {"99999999999999999999,00", "99999999999999999999,00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        set("txtQuant01", "1");
        set("txtPrezzoUni01", c.price);
        Click(*editor, "btnCalcolaTotFattura");
        ASSERT_EQ(text("lblTotFattura"), c.shown);
        EXPECT_EQ(places(), before);
        const QFont drawn = total->drawnFont();
        EXPECT_EQ(drawn.pointSizeF() == total->font().pointSizeF(), c.ownFont) << drawn.pointSizeF();
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(total->text()), total->contentsRect().width());
    }
}

// The three totals of section 04 keep their width whatever they show, so their captions and the
// frame never move; a figure longer than the record's total shows whole, smaller.
TEST_F(InvoiceEditorTest, TheSummaryTotalsKeepTheirWidthAndShowLongFiguresWhole)
{
    open();
    editor->btnSezioneBluClick(4);
    const char* const totals[] = {"txtTotImponibile", "txtTotImposta", "txtTotDocumento"};
    const auto places = [this] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList result;
        for (QWidget* widget : part("btnRiepilogo")->parentWidget()->findChildren<QWidget*>())
            if (const QRect line = part("txtTotImponibile")->geometry();
                widget->isVisible() && widget->geometry().center().y() >= line.top() &&
                widget->geometry().center().y() <= line.bottom())
                result << QStringLiteral("%1 at %2 width %3")
                              .arg(widget->objectName())
                              .arg(widget->x())
                              .arg(widget->width());
        result << QStringLiteral("frame %1").arg(editor->width());
        return result;
    };
    const QStringList before = places();
    for (const char* figure : {"0,00", "000175,96", "123456789012,35", "-99999999999999999999,00"}) {
        SCOPED_TRACE(figure);
        for (const char* name : totals)
            set(name, figure);
        EXPECT_EQ(places(), before);
        for (const char* name : totals) {
            auto* total = dynamic_cast<FittedLabel*>(part<QLabel>(name));
            ASSERT_NE(total, nullptr) << name;
            EXPECT_LE(QFontMetricsF(total->drawnFont()).horizontalAdvance(total->text()),
                      total->contentsRect().width())
                << name;
        }
    }
}

// Each field whose value has a fixed full length shows it whole, typed to its end, in its
// section: the widest value of its code and a real one. A codice fiscale field may hold a partita
// IVA instead, the shorter of the two. So do the rows' amounts and the summary's line amounts,
// at the 15 characters the invoice keeps an amount in.
TEST_F(InvoiceEditorTest, TheCodesAndAmountsShowWhole)
{
    const struct
    {
        int section; // 0: the header, shown with every section
        const char* component;
        const char* value;
    } codes[] = {
        {0, "txtData", "00/00/0000"},
        {1, "txtIdCodiceDitta", "00000000000"},
        {1, "txtIdCodiceDitta", "01234567890"},
        {1, "txtCodFiscDitta", "WWWWWW00W00W000W"},
        {1, "txtCodFiscDitta", "RSSMRA85T10A562S"},
        {1, "txtCapDitta", "00000"},
        {2, "txtIdCodiceCliente", "00000000000"},
        {2, "txtCodFiscCliente", "WWWWWW00W00W000W"},
        {2, "txtCodFiscCliente", "RSSMRA85T10A562S"},
        {2, "txtCodiceDest", "WWWWWWW"},
        {2, "txtCodiceDest", "M5UXCR1"},
        {2, "txtCapCliente", "00000"},
        {2, "txtProvCliente", "WW"},
        {5, "txtCodFiscTra", "WWWWWW00W00W000W"},
        {5, "txtCodFiscTra", "RSSMRA85T10A562S"},
        {5, "txtProgressivo", "WWWWW"},
        {6, "txtIBAN", "WW00W0000000000WWWWWWWWWWWW"},
        {6, "txtIBAN", "IT60X0542811101000000123456"},
        {6, "txtDataDDT", "00/00/0000"},
        {3, "txtPrezzoUni01", "123456789012,34"},
        {3, "txtPrezzoUni10", "1234567890,1234"},
        {3, "txtImponibile01", "123456789012,34"},
        {3, "txtImponibile10", "-12345678901,23"},
        {3, "txtPrezzoTot01", "123456789012,34"},
        {4, "repImponibile01", "123456789012,34"},
        {4, "repImposta03", "123456789012,34"},
        {4, "repImponibile0N22", "123456789012,34"},
    };
    open();
    for (const auto& code : codes) {
        if (code.section > 0) editor->btnSezioneBluClick(code.section);
        auto* edit = part<QLineEdit>(QString::fromLatin1(code.component));
        EXPECT_TRUE(ShowsWhole(edit, QString::fromLatin1(code.value)))
            << code.component << " " << code.value << " in " << edit->width() << " px";
    }
}

// The status line empties beside the text of every caption and of the line itself: a caption,
// label or check box is only where its text and box are drawn, the rest of its room is the
// surface beneath. Moved each time from the paid box, whose hint the line shows before.
TEST_F(InvoiceEditorTest, TheStatusLineEmptiesBesideTheTextOfEveryCaption)
{
    open();
    QWidget* paid = part("chkSaldata");
    const QString paidHint =
        QStringLiteral("Spunta questa casella per indicare che la fattura è stata saldata.");
    int checked = 0;
    for (int k = 1; k <= TfrmFattureXML::SectionCount; ++k) {
        editor->ShowSection(k);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QLabel* label : editor->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->frameShape() != QFrame::NoFrame || label->wordWrap() ||
                !label->pixmap().isNull() || label->text().isEmpty() ||
                label->alignment() & ~Qt::AlignVertical_Mask & ~Qt::AlignLeft)
                continue;
            const int textEnd =
                label->contentsRect().left() + label->fontMetrics().horizontalAdvance(label->text());
            if (label->width() - textEnd < 12) continue;
            const QPoint beside =
                label->mapToGlobal(QPoint((textEnd + label->width()) / 2, label->height() / 2));
            if (editor->childAt(editor->mapFromGlobal(beside)) != label) continue;
            SCOPED_TRACE(QStringLiteral("section %1, \"%2\"").arg(k).arg(label->text()).toStdString());
            const QPointF from = paid->mapToGlobal(QPointF(SpotOn(*paid)));
            PointAtSpot(editor, from);
            ASSERT_EQ(text("panInfo"), paidHint);
            PointAtSpot(editor, beside, &from);
            EXPECT_EQ(text("panInfo"), "");
            ++checked;
        }
    }
    // The header's captions and the section captions among them.
    EXPECT_GT(checked, 20);

    // The status strip 20 pixels past the end of the line's text, as long as the paid box's hint.
    auto* line = part<QLabel>("panInfo");
    const QPointF from = paid->mapToGlobal(QPointF(SpotOn(*paid)));
    PointAtSpot(editor, from);
    ASSERT_EQ(text("panInfo"), paidHint);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int textEnd = line->contentsRect().left() + line->fontMetrics().horizontalAdvance(line->text());
    PointAtSpot(editor, line->mapToGlobal(QPointF(textEnd + 20, line->height() / 2)), &from);
    EXPECT_EQ(text("panInfo"), "");
}

// The paid box lies on the blue status strip: its caption is white there, and its tick stays dark
// in the box's white square, so that a paid invoice shows as paid.
TEST_F(InvoiceEditorTest, ThePaidBoxOnTheStripShowsItsTickAndAWhiteCaption)
{
    open();
    auto* paid = part<QCheckBox>("chkSaldata");
    QStyleOptionButton option;
    option.initFrom(paid);
    const QRect square = paid->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, paid);
    const auto darkInSquare = [&] {
        const QImage shot = paid->grab().toImage();
        int dark = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        return dark;
    };
    paid->setChecked(false);
    const int empty = darkInSquare();
    paid->setChecked(true);
    EXPECT_GT(darkInSquare(), empty + 8) << "the tick shows";
    EXPECT_EQ(paid->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Reached with Tab, the paid box shows a mark around it that reads on the blue strip, and no
// mark once the focus has left.
TEST_F(InvoiceEditorTest, ThePaidBoxWithTheFocusShowsAMarkThatReadsOnTheStrip)
{
    open();
    auto* paid = part<QCheckBox>("chkSaldata");
    QWidget* strip = paid->parentWidget();
    const QRgb blue = static_cast<QRgb>(StripFill::InvoiceBlue);
    // The pixels around the box (4 pixels out, where the mark stands) that read on the blue.
    const auto readable = [&] {
        const QImage shot = strip->grab().toImage();
        const QRect around = paid->geometry().adjusted(-4, -4, 3, 3);
        int count = 0;
        for (int x = around.left(); x <= around.right(); ++x)
            for (int y : {around.top(), around.bottom()})
                count += ContrastRatio(shot.pixel(x, y), blue) >= ReadableContrast;
        return count;
    };
    EXPECT_EQ(readable(), 0);
    paid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(paid->hasFocus());
    EXPECT_GE(readable(), 2 * paid->width());
    part("txtNumero")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(readable(), 0);
}

TEST_F(InvoiceEditorTest, TheSellerSurvivesCloseAndReopenTrimmedWithItsRates)
{
    IniFile::write(SettingsPath(), "Aliquote IVA", "Aliquota 1", "4");
    IniFile::write(SettingsPath(), "Aliquote IVA", "Aliquota 2", "0,00");
    // Any zero takes the default, as for the article card and the rates window.
    IniFile::write(SettingsPath(), "Aliquote IVA", "Aliquota 3", " 0 ");
    IniFile::write(SettingsPath(), "Ditta Emittente", "Inserimento Xml", "  Affermativo ");
    open();
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}),
              QStringList({"4", "10,00", "5,00"}));
    EXPECT_TRUE(part<QRadioButton>("optDenominazioneDitta")->isChecked());
    const QString mail = QString(120, QLatin1Char('m'));
    typeOver("txtDenominazioneDitta", "  Officina Rossi  ");
    // As the code-list picker delivers its choice.
    set("txtRegimeFiscaleDitta", "RF19 - Regime forfettario");
    UserEdits::noteEdited(part("txtRegimeFiscaleDitta"));
    typeOver("txtEmailDitta", mail);
    part<QRadioButton>("optCognomeDitta")->click();
    Click(*editor, "cmdEsci");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(IniFile::read(SettingsPath(), "Ditta Emittente", "Denominazione Ditta"), "Officina Rossi");
    EXPECT_EQ(IniFile::read(SettingsPath(), "Ditta Emittente", "Inserimento Xml"), "Negativo");

    set("txtDenominazioneDitta", "");
    open();
    EXPECT_EQ(text("txtDenominazioneDitta"), "Officina Rossi");
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), "RF19 - Regime forfettario");
    EXPECT_EQ(text("txtEmailDitta"), mail);
    EXPECT_TRUE(part<QRadioButton>("optCognomeDitta")->isChecked());
    // The typed e-mail and share capital never exceed what an invoice stores.
    EXPECT_EQ(KeyFilter::find(part<QLineEdit>("txtEmailDitta"))->typingLimit(), 120);
    EXPECT_EQ(KeyFilter::find(part<QLineEdit>("txtCapitaleSociale"))->typingLimit(), 15);
}

TEST_F(InvoiceEditorTest, SellerTextsLongerThanTheirFieldsShowWhatSaveStoresAndSurviveOpenAndCloseByteForByte)
{
    const QString mail = QString(141, QLatin1Char('m')) + QStringLiteral("@posta.it");
    const QString company = QStringLiteral("Officina ") + QString(144, QLatin1Char('R'));
    ASSERT_EQ(mail.size(), 150);
    ASSERT_EQ(company.size(), 153);
    IniFile::update(SettingsPath(), [&](IniFile& settings) {
        settings.setValue("Ditta Emittente", "Email Preferenziale", mail);
        settings.setValue("Ditta Emittente", "Denominazione Ditta", company);
        return true;
    });
    const QByteArray before = ReadBytes(SettingsPath());

    open();
    EXPECT_EQ(text("txtEmailDitta"), mail.left(120));
    EXPECT_EQ(text("txtDenominazioneDitta"), company.left(80));
    Click(*editor, "cmdEsci");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(SettingsPath()), before);
}

// A settings file a text editor saved as UTF-8 without a mark shows the seller as written, and
// stays UTF-8 where the editor writes a seller's change into it.
TEST_F(InvoiceEditorTest, ASettingsFileSavedAsUtf8ShowsTheSellerAsWrittenAndStaysUtf8)
{
    const QByteArray company = "[Ditta Emittente]\r\nDenominazione Ditta=Pasticceria Societ\xC3\xA0 Srl\r\n";
    WriteBytes(SettingsPath(), company);
    open();
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Pasticceria Società Srl"));
    typeOver("txtComuneDitta", QStringLiteral("Cesena"));
    Click(*editor, "cmdEsci");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(SettingsPath()).toStdString(), (company + "Comune Sede=Cesena\r\n").toStdString());
}

TEST_F(InvoiceEditorTest, NewProposesTheNextNumberAndTodayAndKeepsTheSeller)
{
    open();
    set("txtDenominazioneDitta", "Officina Rossi");
    set("txtRegimeFiscaleDitta", "");
    set("txtCausale", "Riparazione");
    set("txtDescBene12", "Olio");
    part<QCheckBox>("chkSaldata")->setChecked(true);
    part<QRadioButton>("optDenominazioneDitta")->setChecked(true);
    editor->btnSezioneBluClick(4);
    Click(*editor, "cmdNuovo");
    EXPECT_EQ(text("txtNumero"), "00001");
    EXPECT_EQ(text("txtData"), "12/12/2026");
    EXPECT_EQ(text("txtDenominazioneDitta"), "Officina Rossi");
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), "RF01 - Regime Ordinario");
    EXPECT_TRUE(part<QRadioButton>("optDenominazioneDitta")->isChecked());
    EXPECT_EQ(text("txtCausale"), "");
    EXPECT_EQ(text("txtDescBene12"), "");
    EXPECT_FALSE(part<QCheckBox>("chkSaldata")->isChecked());
    EXPECT_EQ(editor->currentSection(), 1);
    EXPECT_FALSE(editor->Timer1()->isActive());
    EXPECT_EQ(focus(), part("txtDenominazioneDitta"));

    IniFile::write(SettingsPath(), "Numerazione Fatture", "Inizio", "100");
    Archive(Invoice({{"Numero", "00100"}}));
    Archive(Invoice({{"Numero", "00101"}}));
    Click(*editor, "cmdNuovo");
    EXPECT_EQ(text("txtNumero"), "00102");

    // A first number edited by hand into text: the invoice on screen stays, the numbering is named.
    IniFile::write(SettingsPath(), "Numerazione Fatture", "Inizio", "cento");
    set("txtCausale", "Tagliando");
    Click(*editor, "cmdNuovo");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(fake.lastBoxText(), FirstNumberFailureText("Fatturazione_Elettronica_B2B.ini"));
    EXPECT_EQ(text("txtNumero"), "00102");
    EXPECT_EQ(text("txtCausale"), "Tagliando");

    // A number longer than the record's ten characters is never proposed; one at the limit is.
    for (const char* start : {"9999999998", "9223372036854775807"}) {
        SCOPED_TRACE(start);
        IniFile::write(SettingsPath(), "Numerazione Fatture", "Inizio", start);
        fake.boxes.clear();
        Click(*editor, "cmdNuovo");
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
        EXPECT_EQ(fake.lastBoxText(), FirstNumberTooLongText("Fatturazione_Elettronica_B2B.ini", 10));
        EXPECT_EQ(text("txtNumero"), "00102");
        EXPECT_EQ(text("txtCausale"), "Tagliando");
    }
    IniFile::write(SettingsPath(), "Numerazione Fatture", "Inizio", "9999999997");
    fake.boxes.clear();
    Click(*editor, "cmdNuovo");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(text("txtNumero"), "9999999999");
}

// The header values New proposes look like any other value while another field has the focus,
// and show selected, for typing over, once their field takes it.
TEST_F(InvoiceEditorTest, TheHeaderValuesNewProposesShowSelectedOnlyInTheFocusedField)
{
    open();
    Click(*editor, "cmdNuovo");
    ASSERT_EQ(focus(), part("txtDenominazioneDitta"));
    editor->btnSezioneBluClick(1);
    for (const char* name : {"txtTipoDocumento", "txtNumero", "txtData", "txtDivisa"}) {
        SCOPED_TRACE(name);
        QWidget* field = part(name);
        auto* combo = qobject_cast<QComboBox*>(field);
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        ASSERT_FALSE(edit->text().isEmpty());
        EXPECT_FALSE(edit->hasSelectedText());
    }
    for (const char* name : {"txtNumero", "txtDivisa"}) {
        SCOPED_TRACE(name);
        auto* edit = part<QLineEdit>(name);
        edit->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

TEST_F(InvoiceEditorTest, SaveWritesRecordOneInPlaceThenAppendsTheSecond)
{
    open();
    Click(*editor, "cmdNuovo");
    fillRequired();
    set("txtCausale", "  Tagliando  ");
    set("RepRife01", "Art. 1");
    set("RepRife0N21", "Art. 7");
    set("lblFile02", "contratto.pdf");
    part<QCheckBox>("chkSaldata")->setChecked(true);
    part<QCheckBox>("chkCodiceDest")->click();
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), "La scheda corrente è stata inserita in archivio.");
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_EQ(text("txtCausale"), "  Tagliando  "); // the editor keeps what was typed
    const QByteArray bytes = ReadBytes(InvoiceFilePath());
    ASSERT_EQ(bytes.size(), InvoiceRecordSize);
    // Fields stand at their offsets: length byte, then the text.
    const std::pair<int, QByteArray> at[] = {
        {251, "\x05"
              "00001"},
        {262, "\x0a"
              "12/12/2026"},
        {324, "\x0e"
              "Officina Rossi"},
        {1921, "\x09"
               "Tagliando"},
        {2838, "\x01"
               "2"},
        {15838, "\x05"
                "50,00"},
        {19439, "\x06"
                "Art. 1"},
        {19843, "\x06"
                "Art. 7"},
        {22135, "\x0d"
                "contratto.pdf"},
        // Flags: the seller's surname (a new user's choice) and the buyer's company name in,
        // delivery by code, paid.
        {21863, "\x02No"},
        {21866, "\x02S\xec"},
        {21869, "\x02S\xec"},
        {21872, "\x02No"},
        {21875, "\x02S\xec"},
        {21878, "\x02No"},
        {21881, "\x02S\xec"},
    };
    for (const auto& [offset, expected] : at)
        EXPECT_EQ(bytes.mid(offset, expected.size()), expected) << offset;

    set("txtCausale", "Tagliando completo");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              "Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    EXPECT_EQ(ReadBytes(InvoiceFilePath()).size(), InvoiceRecordSize);
    EXPECT_EQ(InvoiceFile().read(1).mid(1921, 19), QByteArray("\x12"
                                                              "Tagliando completo"));

    Click(*editor, "cmdNuovo");
    EXPECT_EQ(text("txtNumero"), "00002");
    fillRequired();
    Click(*editor, "cmdSalva");
    EXPECT_EQ(text("lblPosizione"), "2");
    EXPECT_EQ(ReadBytes(InvoiceFilePath()).size(), 2 * InvoiceRecordSize);
}

TEST_F(InvoiceEditorTest,
       AnInvoiceSavedElsewhereSinceItWasShownIsAskedAboutAndStoredAsNewUnderTheNumberNewGives)
{
    open();
    Click(*editor, "cmdNuovo");
    fillRequired();
    Click(*editor, "cmdSalva");
    ASSERT_EQ(text("lblPosizione"), "1");
    // Another workstation changes the reason and saves; this one changes the buyer.
    ASSERT_TRUE(FromAnotherWorkstation([] {
        InvoiceFile().update(1, [](const QByteArray& bytes) -> std::optional<QByteArray> {
            Record record(InvoiceLayout(), bytes);
            record.setText(QStringLiteral("Causale"), QStringLiteral("Tagliando"));
            return record.bytes();
        });
    }));
    const QByteArray theirs = ReadBytes(InvoiceFilePath());
    set("txtDenominazioneCliente", "Verdi Spa");
    fake.boxes.clear();
    fake.choiceAnswers = {FakePlatform::EnterAnswer};
    Click(*editor, "cmdSalva");
    ASSERT_EQ(fake.questions.size(), 1);
    EXPECT_TRUE(fake.questions[0].contains("Causale fattura: \"Tagliando\""))
        << fake.questions[0].toStdString();
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(InvoiceFilePath()), theirs);
    EXPECT_EQ(text("txtDenominazioneCliente"), "Verdi Spa");
    EXPECT_EQ(text("txtCausale"), "");

    // As new, it takes the number New gives in its year: the invoice there holds its own.
    const QString number = text("txtNumero");
    fake.choiceAnswers = {CardTexts::AsNewAnswer};
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), CardTexts::AsNewRenumberedText(CardTexts::Appended, number, "00002"));
    EXPECT_EQ(text("lblPosizione"), "2");
    EXPECT_EQ(text("txtNumero"), "00002");
    const QByteArray now = ReadBytes(InvoiceFilePath());
    ASSERT_EQ(now.size(), 2 * InvoiceRecordSize);
    EXPECT_EQ(now.left(InvoiceRecordSize), theirs);
}

TEST_F(InvoiceEditorTest, TwoWorkstationsSavingNewInvoicesNeverGiveOneNumberTwiceInAYear)
{
    for (int n = 1; n <= 7; ++n)
        Archive(Invoice(
            {{"Numero", QStringLiteral("0000%1").arg(n).toLatin1().constData()}, {"Data", "02/02/2026"}}));
    open();
    Click(*editor, "cmdNuovo");
    ASSERT_EQ(text("txtNumero"), "00008");
    fillRequired();

    // Both programs have pressed New and proposed 00008; each saves at once.
    const auto save = [&](const char* customer) {
        set("txtDenominazioneCliente", QString::fromLatin1(customer));
        fake.boxes.clear();
        Click(*editor, "cmdSalva");
        return text("txtNumero") + u'|' + fake.lastBoxText();
    };
    OtherWorkstation other([&] { return save("Verdi Srl"); });
    ASSERT_TRUE(other.started());
    other.go();
    const QString mine = save("Bianchi Srl");
    const std::optional<QString> theirs = other.report();
    ASSERT_TRUE(theirs);
    EXPECT_EQ(
        (std::set<QString>{mine, *theirs}),
        (std::set<QString>{"00008|" + CardTexts::Appended,
                           "00009|" + CardTexts::RenumberedText(CardTexts::Appended, "00008", "00009")}));
    ASSERT_EQ(InvoiceFile().count(), 9);
    std::set<QString> numbers;
    InvoiceFile().forEachRecord([&](int, QByteArrayView bytes) {
        numbers.insert(Record(InvoiceLayout(), bytes.toByteArray()).text(QStringLiteral("Numero")));
    });
    EXPECT_EQ(numbers.size(), 9u) << "two invoices share a number";

    // A taken number typed by the user is refused and named, "8" being 00008; in another year it is free.
    Click(*editor, "cmdNuovo");
    fillRequired();
    set("txtNumero", "8");
    const QByteArray before = ReadBytes(InvoiceFilePath());
    EXPECT_EQ(save("Gialli Srl"), "8|" + CardTexts::NumberTakenText("8"));
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(ReadBytes(InvoiceFilePath()), before);
    EXPECT_EQ(focus(), part("txtNumero"));
    set("txtData", "15/01/2025");
    EXPECT_EQ(save("Gialli Srl"), "8|" + CardTexts::Appended);

    // The next free number that no longer fits the field is refused as any number too long.
    IniFile::write(SettingsPath(), "Numerazione Fatture", "Inizio", "9999999989");
    Click(*editor, "cmdNuovo");
    ASSERT_EQ(text("txtNumero"), "9999999999");
    fillRequired();
    Archive(Invoice({{"Numero", "9999999999"}, {"Data", "02/02/2026"}}));
    const QByteArray full = ReadBytes(InvoiceFilePath());
    save("Rossi Srl");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(fake.lastBoxText().contains("10000000000")) << fake.lastBoxText().toStdString();
    EXPECT_EQ(ReadBytes(InvoiceFilePath()), full);
}

TEST_F(InvoiceEditorTest, AStoredInvoiceTakesOnlyANumberFreeInTheYearOfItsDate)
{
    Archive(Invoice({{"Numero", "00001"}, {"Data", "05/05/2025"}}));
    Archive(Invoice({{"Numero", "00005"}, {"Data", "06/05/2025"}}));
    Archive(Invoice({{"Numero", "00001"}, {"Data", "02/02/2026"}}));
    Archive(Invoice({{"Numero", "00002"}, {"Data", "03/02/2026"}}));
    open();
    Click(*editor, "cmdNuovo");
    ASSERT_EQ(text("txtNumero"), "00005");
    fillRequired();
    // The number New proposed was free in the year of today, not in the one the user dates it in.
    set("txtData", "15/01/2025");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), CardTexts::NumberTakenText("00005"));
    EXPECT_EQ(InvoiceFile().count(), 4);
    set("txtData", "12/12/2026");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
    ASSERT_EQ(text("lblPosizione"), "5");
    struct Step
    {
        const char* number;
        const char* date;
        bool taken;
    };
    const Step steps[] = {
        {"00002", "12/12/2026", true},
        {"00004", "15/01/2025", false}, // another year, where it is free
        {"1", "15/01/2025", true},
        {"00001", "12/12/2026", true}, // back into a year where it is taken too
        {"00003", "12/12/2026", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.number);
        set("txtNumero", step.number);
        set("txtData", step.date);
        const QByteArray before = ReadBytes(InvoiceFilePath());
        fake.boxes.clear();
        Click(*editor, "cmdSalva");
        if (step.taken) {
            EXPECT_EQ(fake.lastBoxText(), CardTexts::NumberTakenText(step.number));
            EXPECT_EQ(ReadBytes(InvoiceFilePath()), before);
            EXPECT_EQ(focus(), part("txtNumero"));
        } else {
            EXPECT_EQ(fake.lastBoxText(), CardTexts::Saved);
            const Record stored(InvoiceLayout(), InvoiceFile().read(5));
            EXPECT_EQ(stored.text(QStringLiteral("Numero")), step.number);
            EXPECT_EQ(stored.text(QStringLiteral("Data")), step.date);
        }
        EXPECT_EQ(text("lblPosizione"), "5");
    }
}

TEST_F(InvoiceEditorTest, SaveStopsAtTheFirstMissingFieldAndShowsIt)
{
    open();
    struct Case
    {
        const char* field;
        int section; // the section shown afterwards
        const char* warningStart;
    };
    const Case cases[] = {
        {"txtTipoDocumento", 6, "Attenzione: è obbligatorio indicare la tipologia"},
        {"txtData", 6, "Attenzione: è obbligatorio indicare la data di emissione"},
        {"txtDenominazioneDitta", 1,
         "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente."},
        {"txtDenominazioneCliente", 2,
         "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente."},
        {"txtQuant01", 3, "Attenzione: è obbligatorio compilare il campo della quantità"},
        {"txtPrezzoUni01", 3, "Attenzione: è obbligatorio compilare il campo del prezzo unitario"},
    };
    for (const Case& c : cases) {
        Click(*editor, "cmdNuovo");
        fillRequired();
        set(c.field, "  ");
        editor->btnSezioneBluClick(6);
        editor->btnSezioneBluClick(3);
        editor->btnAvantiClick();
        editor->btnSezioneBluClick(6);
        Click(*editor, "cmdSalva");
        EXPECT_TRUE(fake.lastBoxText().startsWith(QString::fromUtf8(c.warningStart))) << c.field;
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(editor->currentSection(), c.section) << c.field;
        if (c.section == 3) {
            EXPECT_EQ(editor->currentRowPage(), 1) << c.field;
        }
        EXPECT_EQ(focus(), part(c.field)) << c.field;
    }
    EXPECT_FALSE(QFile::exists(InvoiceFilePath()) && ReadBytes(InvoiceFilePath()).size() > 0);
}

TEST_F(InvoiceEditorTest, SaveRefusesANumberTooLongForItsFieldButDropsTrailingZeros)
{
    open();
    Click(*editor, "cmdNuovo");
    fillRequired();
    // A number the program set past the ten characters the record holds.
    set("txtNumero", "100000000002");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(),
              "Attenzione: il valore 100000000002 del campo Numero supera i 10 caratteri che "
              "l'archivio può contenere.\n\r\n\rCorreggere il valore per poter salvare "
              "la scheda.");
    EXPECT_EQ(focus(), part("txtNumero"));
    EXPECT_EQ(text("lblPosizione"), "");
    EXPECT_EQ(InvoiceFile().count(), 0);
    set("txtNumero", "1000000000");

    // Amounts as the totals give them for these rows.
    set("txtQuant01", "99999999");
    set("txtPrezzoUni01", "999999999999999");
    set("txtImponibile01", "99999998999999900000001,00");
    editor->btnSezioneBluClick(6);
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(fake.lastBoxText().contains("del campo Imponibile della linea 1 "))
        << fake.lastBoxText().toStdString();
    EXPECT_EQ(editor->currentSection(), 3);
    EXPECT_EQ(focus(), part("txtQuant01")); // the amount comes from it, and takes no typing itself
    EXPECT_EQ(text("lblPosizione"), "");

    set("txtQuant01", "1");
    set("txtPrezzoUni01", "1234567890123");
    set("txtImponibile01", "1234567890123,00");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_EQ(InvoiceFile().read(1).mid(17088, 16), QByteArray("\x0f"
                                                               "1234567890123,0"));
}

TEST_F(InvoiceEditorTest, ArrowsFollowThePositionTable)
{
    open();
    Click(*editor, "cmdAvanti");
    EXPECT_EQ(fake.lastBoxText(), "L'archivio non contiene nessuna scheda.");
    for (const char* number : {"00001", "00002", "00003"})
        Archive(Invoice({{"Numero", number}}));
    struct Step
    {
        const char* button;
        const char* position;
        bool loads; // on the edges nothing loads and what was typed stays
        const char* number;
    };
    const Step steps[] = {
        {"cmdIndietro", "1", true, "00001"}, {"cmdIndietro", "1", false, "typed"},
        {"cmdAvanti", "2", true, "00002"},   {"cmdUltimo", "3", true, "00003"},
        {"cmdAvanti", "3", false, "typed"},  {"cmdIndietro", "2", true, "00002"},
        {"cmdPrimo", "1", true, "00001"},
    };
    const size_t boxes = fake.boxes.size();
    for (const Step& step : steps) {
        set("txtNumero", "typed");
        Click(*editor, step.button);
        EXPECT_EQ(text("lblPosizione"), step.position) << step.button;
        EXPECT_EQ(text("txtNumero"), step.number) << step.button << " " << step.position;
    }
    EXPECT_EQ(fake.boxes.size(), boxes);
}

TEST_F(InvoiceEditorTest, LoadingSetsTheChoicesFromTheFlagsAndPresetsTheXmlSection)
{
    Record record = Invoice({{"Numero", "0012345"}, {"CodFiscDitta", "RSSMRA80A01H501U"}});
    record.setFlag(XmlDenominazioneDittaFlag, false);
    record.setFlag(XmlCognomeDittaFlag, true);
    // Each buyer box follows its own flag: "No"/"No" leaves both off, "Sì"/"Sì" ticks both.
    record.setFlag(XmlDenominazioneClienteFlag, false);
    record.setFlag(XmlCognomeClienteFlag, false);
    record.setFlag(XmlCodiceDestFlag, true);
    record.setFlag(XmlPecDestFlag, true);
    record.setFlag(SaldataFlag, true);
    Archive(record);
    open();
    editor->btnSezioneBluClick(5);
    part<QPushButton>("btnCreaXML")->setEnabled(true);
    editor->btnSezioneBluClick(2);
    Click(*editor, "cmdUltimo");
    EXPECT_TRUE(part<QRadioButton>("optCognomeDitta")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkDenominazioneCliente")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkCognomeCliente")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("chkCodiceDest")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("chkPecDest")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("chkSaldata")->isChecked());
    // Nothing that enabled writing an XML file survives a load.
    EXPECT_FALSE(part<QPushButton>("btnCreaXML")->isEnabled());
    EXPECT_EQ(text("txtCodFiscTra"), "RSSMRA80A01H501U");
    EXPECT_EQ(text("txtProgressivo"), "12345");
    EXPECT_EQ(editor->currentSection(), 2); // browsing keeps the section
}

TEST_F(InvoiceEditorTest, APairOfOtherTextShowsNeitherChoiceAndIsStoredAsItWasUntilTheUserChooses)
{
    open();
    Click(*editor, "cmdNuovo");
    fillRequired();
    Click(*editor, "cmdSalva");
    Record odd(InvoiceLayout(), InvoiceFile().read(1));
    for (const auto& [flag, text] : {std::pair{XmlDenominazioneDittaFlag, "SI"},
                                     {XmlCognomeDittaFlag, "si"},
                                     {XmlCodiceDestFlag, ""},
                                     {XmlPecDestFlag, "X"}})
        odd.setText(flag, QString::fromLatin1(text));
    Archive(odd);
    auto* byName = part<QRadioButton>("optDenominazioneDitta");
    auto* bySurname = part<QRadioButton>("optCognomeDitta");
    const auto stored = [] { return Record(InvoiceLayout(), InvoiceFile().read(2)); };

    Click(*editor, "cmdPrimo");
    Click(*editor, "cmdUltimo");
    EXPECT_FALSE(byName->isChecked());
    EXPECT_FALSE(bySurname->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkCodiceDest")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkPecDest")->isChecked());
    // A new invoice is never left without a seller choice: it takes the one its XML would make.
    Click(*editor, "cmdNuovo");
    EXPECT_TRUE(bySurname->isChecked());

    // Once chosen, from the keyboard or with the pointer, the radio pair is exclusive again, and
    // is written from the choice.
    Click(*editor, "cmdUltimo");
    EXPECT_FALSE(bySurname->isChecked());
    editor->btnSezioneBluClick(2);
    bySurname->setFocus();
    QTest::keyClick(bySurname, Qt::Key_Space);
    EXPECT_TRUE(bySurname->isChecked());
    QTest::keyClick(bySurname, Qt::Key_Up);
    EXPECT_TRUE(byName->isChecked());
    EXPECT_FALSE(bySurname->isChecked());
    bySurname->click();
    EXPECT_FALSE(byName->isChecked());
    EXPECT_TRUE(bySurname->isChecked());
    Click(*editor, "cmdSalva");
    Record expected = odd;
    expected.setFlag(XmlDenominazioneDittaFlag, false);
    expected.setFlag(XmlCognomeDittaFlag, true);
    EXPECT_EQ(stored().bytes(), expected.bytes()) << "the delivery pair untouched stays as it was";

    // A click on either box of a pair writes both; the pair is then held as written.
    part<QCheckBox>("chkPecDest")->click();
    Click(*editor, "cmdSalva");
    EXPECT_EQ(stored().text(XmlCodiceDestFlag), "No");
    EXPECT_EQ(stored().text(XmlPecDestFlag), "Sì");
    part<QCheckBox>("chkCodiceDest")->click();
    Click(*editor, "cmdSalva");
    EXPECT_EQ(stored().text(XmlCodiceDestFlag), "Sì");
    EXPECT_EQ(stored().text(XmlPecDestFlag), "No");
}

TEST_F(InvoiceEditorTest, LoadingNeverLetsARateChangeEmptyTheLoadedAmounts)
{
    // A new rate makes the row's gross amount, its nature and the invoice total stale: a load
    // writes every rate before them.
    open();
    Archive(Invoice({{"PercIva01", "22,00"}, {"PrezzoTot01", "122,00"}, {"TotFattura", "122,00"}}));
    Archive(Invoice(
        {{"PercIva01", "4,00"}, {"PrezzoTot01", "104,00"}, {"Esenz02", "N2.1"}, {"TotFattura", "104,00"}}));
    Click(*editor, "cmdPrimo");
    Click(*editor, "cmdAvanti");
    EXPECT_EQ(editor->rows().text("txtPercIva", 1), "4,00"); // shown though not configured
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 1), "104,00");
    EXPECT_EQ(editor->rows().text("txtEsenz", 2), "N2.1");
    EXPECT_EQ(text("lblTotFattura"), "104,00");
    editor->btnSezioneBluClick(3); // the rate lists are rebuilt, the rate stays
    EXPECT_EQ(editor->rows().text("txtPercIva", 1), "4,00");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 1), "104,00");
}

TEST_F(InvoiceEditorTest, AFailedLoadLeavesTheInvoiceAndPositionAsTheyWere)
{
    Archive(Invoice({{"Numero", "00001"}}));
    open();
    Click(*editor, "cmdPrimo");
    set("repIva01", "22,00");
    set("txtCausale", "not saved");
    // A reload of a record the archive does not hold, as a list built before a change could ask.
    EXPECT_FALSE(editor->LoadInvoice(2));
    ASSERT_FALSE(fake.boxes.empty());
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_EQ(text("txtCausale"), "not saved");
    EXPECT_EQ(text("repIva01"), ""); // the summary is cleared before the archive is read
}

TEST_F(InvoiceEditorTest, SectionsAndRowPagesShowOneAtATime)
{
    open();
    set("txtCodFiscDitta", "RSSMRA80A01H501U  ");
    set("txtNumero", "00012");
    for (int k = 1; k <= 6; ++k) {
        editor->btnSezioneBluClick(k);
        for (int other = 1; other <= 6; ++other) {
            EXPECT_EQ(part(NumberedName("panSezione", other))->isVisible(), other == k);
            EXPECT_EQ(part(NumberedName("btnSezioneRed_", other))->isVisible(), other == k);
            EXPECT_EQ(part(NumberedName("btnSezioneBlu_", other))->isVisible(), other != k);
        }
        EXPECT_EQ(editor->Timer1()->isActive(), k == 4) << k;
    }
    // The tabs stand in the order 01 02 03 06 04 05.
    std::vector<std::pair<int, int>> tabs;
    for (int k = 1; k <= 6; ++k)
        tabs.push_back({part(NumberedName("btnSezioneRed_", k))->mapTo(editor, QPoint()).x(), k});
    std::sort(tabs.begin(), tabs.end());
    std::vector<int> order;
    for (const auto& tab : tabs)
        order.push_back(tab.second);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 6, 4, 5}));

    // Row pages.
    editor->btnSezioneBluClick(3);
    const struct
    {
        bool forward;
        int page;
        const char* caption;
    } turns[] = {
        {false, 1, "-----  Linee da 1 a 10  -----"},  {true, 2, "-----  Linee da 11 a 20  -----"},
        {true, 3, "-----  Linee da 21 a 30  -----"},  {true, 4, "-----  Linee da 31 a 40  -----"},
        {true, 5, "-----  Linee da 41 a 50  -----"},  {true, 5, "-----  Linee da 41 a 50  -----"},
        {false, 4, "-----  Linee da 31 a 40  -----"},
    };
    for (const auto& turn : turns) {
        // Plain calls: g++'s UndefinedBehaviorSanitizer misreads a call through a member pointer here.
        turn.forward ? editor->btnAvantiClick() : editor->btnIndietroClick();
        EXPECT_EQ(editor->currentRowPage(), turn.page);
        EXPECT_EQ(text("lblScorri"), turn.caption);
        EXPECT_EQ(part("btnIndietro")->isEnabled(), turn.page > 1);
        EXPECT_EQ(part("btnAvanti")->isEnabled(), turn.page < 5);
        EXPECT_EQ(focus(), editor->rows().widget("txtQuant", (turn.page - 1) * 10 + 1));
    }
    editor->btnSezioneBluClick(1);
    editor->btnSezioneBluClick(3);
    EXPECT_EQ(editor->currentRowPage(), 1);

    // Section 04 starts empty and keeps what the user typed; section 05 is preset afresh.
    set("repImponibile0N21", "10,00");
    set("txtTotDocumento", "122,00");
    set("RepRife00N7", "Art. 7");
    part<QComboBox>("RepEsigibilita01")->setEditText("I - Esigibilità immediata");
    editor->btnSezioneBluClick(4);
    EXPECT_EQ(text("repImponibile0N21"), "");
    EXPECT_EQ(text("txtTotDocumento"), "---");
    EXPECT_EQ(text("RepRife00N7"), "Art. 7");
    EXPECT_EQ(text("RepEsigibilita01"), "I - Esigibilità immediata");
    EXPECT_EQ(focus(), part("btnRiepilogo"));
    set("txtCodFiscTra", "typed");
    part<QPushButton>("btnCreaXML")->setEnabled(true);
    editor->btnSezioneBluClick(5);
    EXPECT_EQ(text("txtCodFiscTra"), "RSSMRA80A01H501U");
    EXPECT_EQ(text("txtProgressivo"), "00012");
    EXPECT_FALSE(part<QPushButton>("btnCreaXML")->isEnabled());
    EXPECT_EQ(focus(), part("btnControlloDati"));
}

// The summary's foot reads, from the left, the check icon, its button and the totals; Tab walks
// every line, the computed figures included, in the lines' order.
TEST_F(InvoiceEditorTest, TheSummaryTabsThroughEveryLineUnderIconButtonAndTotals)
{
    open();
    editor->btnSezioneBluClick(4);
    const auto left = [this](const char* name) { return part(name)->mapTo(editor, QPoint()).x(); };
    EXPECT_LT(left("icoControlloDati"), left("btnRiepilogo"));
    EXPECT_LT(left("btnRiepilogo"), left("txtTotImponibile"));
    EXPECT_LT(left("txtTotImponibile"), left("txtTotImposta"));
    EXPECT_LT(left("txtTotImposta"), left("txtTotDocumento"));

    QStringList expected;
    for (int k = 1; k <= 3; ++k)
        for (const char* stem : {"repIva", "repImponibile", "repImposta", "RepEsigibilita", "RepRife"})
            expected << QStringLiteral("%1%2").arg(QString::fromLatin1(stem)).arg(k, 2, 10, QLatin1Char('0'));
    for (const NaturaCode& natura : NaturaCodes())
        expected << QStringLiteral("repImponibile") + natura.tag << QStringLiteral("RepRife") + natura.tag;
    part("repIva01")->setFocus();
    QStringList visited{focus()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focus()->objectName();
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(part<QLineEdit>("repImponibile02")->isReadOnly());
}

// The invisible holder Save gives the focus to is no Tab stop: a walk round the window never lands
// on it, before a save or after.
TEST_F(InvoiceEditorTest, TabNeverStopsOnTheHiddenFocusHolder)
{
    open();
    for (const char* from : {"txtNumero", "btnFocus"}) {
        part(from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QStringList walked = TabWalk(QApplication::focusWidget(), 1000);
        EXPECT_GT(walked.size(), 10) << from;
        EXPECT_FALSE(walked.contains("btnFocus")) << from;
    }
}

TEST_F(InvoiceEditorTest, ABuyerPairFollowsTheUsersClicksOnly)
{
    open();
    auto* code = part<QCheckBox>("chkCodiceDest");
    auto* pec = part<QCheckBox>("chkPecDest");
    pec->click();
    EXPECT_FALSE(pec->isChecked());
    EXPECT_TRUE(code->isChecked());
    code->click();
    EXPECT_FALSE(code->isChecked());
    EXPECT_TRUE(pec->isChecked());
    part("chkCognomeCliente")->setFocus();
    QTest::keyClick(part("chkCognomeCliente"), Qt::Key_Space);
    EXPECT_TRUE(part<QCheckBox>("chkCognomeCliente")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chkDenominazioneCliente")->isChecked());
    // A program step sets a box alone.
    code->setChecked(true);
    EXPECT_TRUE(pec->isChecked());
}

TEST_F(InvoiceEditorTest, ClosingInAReadOnlyFolderTellsTheUserAndStillCloses)
{
    open();
    typeOver("txtDenominazioneDitta", "Officina Rossi");
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    Click(*editor, "cmdEsci");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(InvoiceEditorTest, OnAFullDiskTheSettingsAndTheXmlKeepTheirFilesAndTellTheFailure)
{
    FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    IniFile::write(SettingsPath(), SellerSection, "Denominazione", "Officina Rossi");
    const QString xml = disk.file("IT01234567890_00012.xml");
    WriteBytes(xml, "<FatturaElettronica>inviata ieri</FatturaElettronica>");
    open();
    typeOver("txtDenominazioneDitta", "Officina Bianchi");
    disk.fill();
    QString lastFolder;

    const struct
    {
        const char* what;
        QString file;
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"XML file", xml,
         [&] {
             fake.fileAnswers.push_back(xml);
             EXPECT_EQ(
                 SaveXmlWithDialog(editor, "IT01234567890_00012.xml", QByteArray(5000, 'x'), lastFolder), "");
         },
         "Attenzione: non è stato possibile creare il file XML \"" + xml + "\"."},
        {"settings at close", SettingsPath(),
         [&] {
             Click(*editor, "cmdEsci");
             EXPECT_FALSE(editor->isVisible());
         },
         "Attenzione: non è stato possibile salvare i dati della Ditta emittente."},
        {"VAT rates", SettingsPath(),
         [&] {
             TfrmAliquoteIva window;
             ShowActive(window);
             QLineEdit* rate = window.txtIva(3);
             rate->setFocus();
             rate->selectAll();
             QTest::keyClick(rate, Qt::Key_Backspace);
             Type(rate, "4,00");
             window.btnApplica()->click();
             EXPECT_TRUE(window.isVisible());
         },
         "Attenzione: il sistema non permette di salvare le aliquote IVA."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = ReadBytes(c.file);
        fake.boxes.clear();
        c.act();
        EXPECT_EQ(ReadBytes(c.file), before);
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
        EXPECT_TRUE(fake.lastBoxText().startsWith(c.message)) << fake.lastBoxText().toStdString();
        EXPECT_TRUE(FullDisk::NamesTheFullDisk(fake.lastBoxText())) << fake.lastBoxText().toStdString();
    }
}

namespace {

// Opens the code-list picker that the editor shows next and double-clicks `line` in it.
void PickLine(FakePlatform& fake, const QString& line, QString* token = nullptr)
{
    fake.modalHandlers.push_back([line, token](QDialog& dialog) {
        auto& picker = dynamic_cast<CodeListPicker&>(dialog);
        if (token) *token = picker.findChild<QLabel*>("lblMemory")->text();
        const auto found = picker.lstRecords()->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        picker.lstRecords()->setCurrentItem(found.first());
        picker.lstRecordsDblClick();
    });
}

} // namespace

TEST_F(InvoiceEditorTest, UnreadableSettingsAreToldWithTheDefaultsInUse)
{
    // A seller shown by an earlier opening does not stay on screen beside the warning.
    open();
    typeOver("txtDenominazioneDitta", "Officina Rossi");
    Click(*editor, "cmdEsci");
    ASSERT_TRUE(QFile::remove(SettingsPath()));
    ASSERT_TRUE(QDir().mkpath(SettingsPath())); // a folder in the settings file's place
    fake.boxes.clear();
    open();
    EXPECT_EQ(text("txtDenominazioneDitta"), "");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(
        fake.lastBoxText(),
        "Attenzione: impossibile leggere il file delle impostazioni \"Fatturazione_Elettronica_B2B.ini\"."
        "\n\r\n\rI dati della Ditta emittente restano vuoti e le aliquote IVA sono quelle predefinite "
        "(22,00, 10,00, 5,00).");
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}),
              QStringList({"22,00", "10,00", "5,00"}));

    // The file is readable again before the editor closes: the blank seller shown beside the
    // warning is not the user's and overwrites nothing. Only a field the user changed since is
    // written; every other key, the XML choice among them, stays byte for byte.
    QByteArray stored = "[Ditta Emittente]\r\n";
    for (const SellerKey& key : SellerKeys())
        stored += key.key.toLatin1() + "= " + key.component.toLatin1() + " \r\n";
    stored += "Inserimento Xml=Affermativo\r\n\r\n[Aliquote IVA]\r\nAliquota 1=4,00\r\n";
    const auto readableAgain = [&] {
        ASSERT_TRUE(QDir(SettingsPath()).removeRecursively());
        WriteBytes(SettingsPath(), stored);
    };
    readableAgain();
    Click(*editor, "cmdEsci");
    EXPECT_EQ(ReadBytes(SettingsPath()), stored);

    ASSERT_TRUE(QFile::remove(SettingsPath()));
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    open();
    part("txtTelefonoDitta")->setFocus();
    Type(part("txtTelefonoDitta"), "0543 21");
    readableAgain();
    fake.boxes.clear();
    Click(*editor, "cmdEsci");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(SettingsPath()), QByteArray(stored).replace("= txtTelefonoDitta ", "=0543 21"));

    // A stored invoice's seller and the defaults the program fills in are not the user's either;
    // a picker's choice is. The XML name choice clicked away and back is no change.
    Archive(Invoice({{"DenominazioneDitta", "Officina Rossi"}, {"CapDitta", "47121"}}));
    ASSERT_TRUE(QFile::remove(SettingsPath()));
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    open();
    readableAgain();
    Click(*editor, "cmdUltimo");
    ASSERT_EQ(text("txtDenominazioneDitta"), "Officina Rossi");
    Click(*editor, "cmdNuovo");
    ASSERT_FALSE(text("txtRegimeFiscaleDitta").isEmpty());
    fake.boxes.clear();
    Click(*editor, "cmdEsci");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(SettingsPath()), stored);

    ASSERT_TRUE(QFile::remove(SettingsPath()));
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    open();
    readableAgain();
    PickLine(fake, "AG - Agrigento");
    Click(*editor, "impProvDittaDitta");
    Click(*editor, "optDenominazioneDitta");
    Click(*editor, "optCognomeDitta");
    fake.boxes.clear();
    Click(*editor, "cmdEsci");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(SettingsPath()), QByteArray(stored).replace("= txtProvDitta ", "=AG - Agrigento"));
}

TEST_F(InvoiceEditorTest, ASellerWithALineBreakFromTheArchiveNeverReachesTheSettings)
{
    // Written into the file, the name would end its line and set the first VAT rate to 99,00.
    const QByteArray stored = "[Ditta Emittente]\r\nDenominazione Ditta=Officina Rossi\r\n\r\n"
                              "[Aliquote IVA]\r\nAliquota 1=4,00\r\n";
    WriteBytes(SettingsPath(), stored);
    Archive(Invoice(
        {{"DenominazioneDitta", "Rossi\r\n[Aliquote IVA]\r\nAliquota 1=99,00"}, {"CapDitta", "47121"}}));
    open();
    Click(*editor, "cmdUltimo");
    ASSERT_TRUE(text("txtDenominazioneDitta").contains(u'\n'));
    // The user adds to the name shown: the whole name is theirs to write.
    auto* name = part<QLineEdit>("txtDenominazioneDitta");
    name->setFocus();
    name->end(false);
    Type(name, "s");
    fake.boxes.clear();
    Click(*editor, "cmdEsci");
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(
        fake.lastBoxText(),
        "Attenzione: il valore di \"Denominazione Ditta\" contiene un ritorno a capo o un altro carattere "
        "di controllo e non può essere salvato nel file delle impostazioni "
        "\"Fatturazione_Elettronica_B2B.ini\".\n\r\n\rI dati della Ditta emittente non sono stati salvati.");
    // Nothing of the seller is written, neither a cut name nor the other fields of the invoice.
    EXPECT_EQ(ReadBytes(SettingsPath()), stored);
    open();
    EXPECT_EQ(text("memIva01"), "4,00");
    EXPECT_EQ(text("txtDenominazioneDitta"), "Officina Rossi");
}

TEST_F(InvoiceEditorTest, LaunchersOpenTheirWindowsPreset)
{
    open();
    set("txtIdCodiceDitta", "01234567890");
    set("txtCodFiscCliente", " 12345678901 ");
    set("txtCodFiscDitta", "RSSMRA80A01H501U");
    set("txtIBAN", "IT60X0542811101000000123456");
    set("lblFile01", "ddt.pdf");
    struct Launch
    {
        const char* button;
        const char* title;
        QString edit;  // object name of the preset edit, empty for none
        QString value; // its preset
    };
    const Launch launches[] = {
        {"btnIdCodiceDitta", " Controllo partita IVA", "txtPartitaIva", "01234567890"},
        {"btnCodFiscCliente", " Controllo partita IVA", "txtPartitaIva", "12345678901"},
        {"btnCodFiscDitta", " Controllo codice fiscale", "txtCodFisc", "RSSMRA80A01H501U"},
        {"btnIban", " Controllo IBAN", "txtIban", "IT60X0542811101000000123456"},
        {"cmdFile", " Allega file", "txtFile01", "ddt.pdf"},
        {"cmdNumerazione", " Impostazione inizio numerazione fatture", "txtInizio", "1"},
        {"btnLogo", " Impostazione logo", "", ""},
        {"hlpCodiceDest", " Informazioni sul Codice Destinatario", "", ""},
        {"cmdGuida", " Guida all'utilizzo del software", "", ""},
    };
    for (const Launch& launch : launches) {
        QString title, preset, token;
        QSize size;
        bool bodyWhole = false;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            title = dialog.windowTitle();
            size = dialog.size();
            if (auto* body = dialog.findChild<QLabel*>("imgCorpo"))
                bodyWhole = body->heightForWidth(body->width()) <= body->height();
            if (!launch.edit.isEmpty()) preset = EditText(dialog.findChild<QWidget*>(launch.edit));
            if (auto* memory = dialog.findChild<QLabel*>("lblMemory")) token = memory->text();
            if (auto* heading = dialog.findChild<QLabel*>("lblTitolo")) preset = heading->text();
        });
        Click(*editor, launch.button);
        EXPECT_EQ(title, launch.title) << launch.button;
        if (!launch.edit.isEmpty()) {
            EXPECT_EQ(preset, launch.value) << launch.button;
        }
        if (std::string_view(launch.button) == "cmdFile") {
            EXPECT_EQ(token, "fattureXML");
        }
        if (std::string_view(launch.button) == "cmdNumerazione") {
            EXPECT_EQ(token, "fatture");
        }
        if (std::string_view(launch.button) == "hlpCodiceDest") {
            EXPECT_EQ(size, QSize(533, 588));
            EXPECT_TRUE(bodyWhole);
        }
        if (std::string_view(launch.button) == "cmdGuida") {
            EXPECT_EQ(preset, "Fatturazione elettronica.");
        }
    }
    Click(*editor, "btnVisualizzaXML");
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toString(), "https://ivaservizi.agenziaentrate.gov.it/portale/");
    EXPECT_EQ(InvoiceHelpParagraphs().size(), 37);

    // The buttons the help names by their pictures show them.
    const std::pair<const char*, Glyph> pictured[] = {
        {"cmdNuovo", Glyph::BlankSheet},   {"cmdSalva", Glyph::Floppy},   {"cmdTrova", Glyph::Magnifier},
        {"cmdDaSaldare", Glyph::HandCoin}, {"cmdFile", Glyph::PaperClip}, {"cmdEsporta", Glyph::Spreadsheet},
    };
    for (const auto& [button, picture] : pictured)
        EXPECT_TRUE(ShowsPicture(Child<QAbstractButton>(*editor, button), picture)) << button;
}

TEST_F(InvoiceEditorTest, TheNumberingWindowStoresAWholeFirstNumber)
{
    open();
    fake.modalHandlers.push_back([](QDialog& dialog) {
        auto* start = dialog.findChild<QLineEdit*>("txtInizio");
        start->setFocus();
        start->selectAll();
        Type(start, "0a07");
        EXPECT_EQ(start->text().toStdString(), "007");
        dialog.findChild<QPushButton*>("btnApplica")->click();
    });
    Click(*editor, "cmdNumerazione");
    EXPECT_EQ(IniFile::read(SettingsPath(), "Numerazione Fatture", "Inizio"), "7");
    fake.modalHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtInizio")->text(), "7");
        dialog.findChild<QLineEdit*>("txtInizio")->setText("");
        dialog.findChild<QPushButton*>("btnAnnulla")->click();
    });
    Click(*editor, "cmdNumerazione");
    EXPECT_EQ(IniFile::read(SettingsPath(), "Numerazione Fatture", "Inizio"), "7");
    Click(*editor, "cmdNuovo");
    EXPECT_EQ(text("txtNumero"), "00007");
}

// The numbering window writes the first number only when the user changed it: the "1" shown for
// a settings file that could not be read, or a digit deleted and typed again, leave the stored
// number byte for byte.
TEST_F(InvoiceEditorTest, TheNumberingWindowWritesOnlyANumberTheUserChanged)
{
    // Blanks around the number: a rewrite of the number unchanged would show.
    const QByteArray stored = "[Numerazione Fatture]\r\nInizio= 10020 \r\n";
    struct Case
    {
        const char* what;
        bool unreadableAtOpening;
        std::function<void(QLineEdit*)> act;
        QByteArray line; // what the number's line becomes
    };
    const Case cases[] = {
        {"nothing typed over the 1 shown for an unreadable file", true, [](QLineEdit*) {}, "Inizio= 10020 "},
        {"a digit deleted and typed again", false,
         [](QLineEdit* start) {
             QTest::keyClick(start, Qt::Key_Right); // the caret to the end, as the user moves it
             QTest::keyClick(start, Qt::Key_Backspace);
             Type(start, "0");
         },
         "Inizio= 10020 "},
        {"a number typed over", false,
         [](QLineEdit* start) {
             start->selectAll();
             Type(start, "007");
         },
         "Inizio=7"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unreadableAtOpening) {
            QFile::remove(SettingsPath());
            ASSERT_TRUE(QDir().mkpath(SettingsPath())); // a folder in the settings file's place
        } else {
            WriteBytes(SettingsPath(), stored);
        }
        fake.boxes.clear();
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* start = dialog.findChild<QLineEdit*>("txtInizio");
            if (c.unreadableAtOpening) {
                ASSERT_EQ(fake.boxes.size(), 1u);
                EXPECT_EQ(start->text(), "1");
                ASSERT_TRUE(QDir(SettingsPath()).removeRecursively());
                WriteBytes(SettingsPath(), stored);
                fake.boxes.clear();
            }
            start->setFocus();
            c.act(start);
            dialog.findChild<QPushButton*>("btnApplica")->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        Click(*editor, "cmdNumerazione");
        EXPECT_TRUE(fake.boxes.empty());
        EXPECT_EQ(ReadBytes(SettingsPath()), QByteArray(stored).replace("Inizio= 10020 ", c.line));
    }
}

// With nothing changed, closing the editor writes no settings at all, also on a read-only copy,
// where it tells nothing either: what the editor shows without the user changing it (the seller
// as read, a stored invoice's seller, the regime New fills in) is not the user's.
TEST_F(InvoiceEditorTest, ClosingWithoutAChangeWritesNoSettings)
{
    // Blanks around a value and keys missing: a rewrite of any unchanged key would show.
    const QByteArray stored = "[Ditta Emittente]\r\nDenominazione Ditta=  Officina Rossi \r\n\r\n"
                              "[Aliquote IVA]\r\nAliquota 1=4,00\r\n";
    WriteBytes(SettingsPath(), stored);
    Archive(Invoice({{"DenominazioneDitta", "Officina Bianchi"}, {"CapDitta", "47121"}}));
    const std::pair<const char*, std::function<void()>> visits[] = {
        {"opened and closed", [] {}},
        {"a stored invoice shown",
         [this] {
             Click(*editor, "cmdUltimo");
             ASSERT_EQ(text("txtDenominazioneDitta"), "Officina Bianchi");
         }},
        {"a letter typed into the seller's name and taken back",
         [this] {
             auto* name = part<QLineEdit>("txtDenominazioneDitta");
             name->setFocus();
             name->end(false);
             Type(name, "x");
             QTest::keyClick(name, Qt::Key_Backspace);
             ASSERT_EQ(text("txtDenominazioneDitta"), "Officina Rossi");
         }},
        {"New", [this] { Click(*editor, "cmdNuovo"); }},
    };
    const auto visitAll = [&] {
        for (const auto& [what, act] : visits) {
            SCOPED_TRACE(what);
            open();
            act();
            fake.boxes.clear();
            Click(*editor, "cmdEsci");
            EXPECT_FALSE(editor->isVisible());
            EXPECT_TRUE(fake.boxes.empty());
            EXPECT_EQ(ReadBytes(SettingsPath()), stored);
        }
    };
    visitAll();
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    SCOPED_TRACE("read-only folder");
    visitAll();
}

namespace {

// Row 07 with computed amounts, as the totals leave it.
void ComputedRow(TfrmFattureXML& editor, const QString& rate, const QString& natura)
{
    editor.rows().setText("txtPercIva", 7, rate);
    editor.rows().setText("txtEsenz", 7, natura);
    editor.rows().setText("txtImponibile", 7, "100,0000");
    editor.rows().setText("txtPrezzoTot", 7, "122,0000");
    editor.rows().setText("txtPrezzoTot", 8, "10,0000");
    editor.setText("lblTotFattura", "132,00");
}

} // namespace

TEST_F(InvoiceEditorTest, TypedFieldsFilterTidyAndNormaliseTheirNumbers)
{
    open();
    // The section holding a field, shown as the user shows it.
    const auto reveal = [this](QWidget* field) {
        for (int k = 1; k <= TfrmFattureXML::SectionCount; ++k)
            if (part(NumberedName("panSezione", k))->isAncestorOf(field) && editor->currentSection() != k)
                editor->btnSezioneBluClick(k);
    };
    struct Typed
    {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Typed typed[] = {
        {"txtNumero", "ab-12 ", "AB12"},
        {"txtDenominazioneDitta", "R&B/é€", "R&B"},
        {"txtCognomeDitta", "d'Àrco&€", "d'rco"},
        {"txtCapDitta", "20a1-00", "20100"},
        {"txtCodFiscCliente", "ab12à-", "AB12"},
        {"txtProvCliente", "m1i3", "MI"},
        {"txtNumeroREADitta", "rm 12345", "RM12345"},
        {"txtPecDest", " a@B.it ", "a@B.it"},
        {"txtIBAN", "it60x", "IT60X"},
        {"txtCapitaleSociale", "1.5,0-0", "15,00"},
        {"RepRife01", "art. 8/c", "art. 8c"},
        {"RepRife0N21", "<art>", "art"},
    };
    for (const Typed& t : typed) {
        QWidget* field = part(t.field);
        reveal(field);
        field->setFocus();
        Type(field, QString::fromUtf8(t.typed));
        EXPECT_EQ(text(t.field), QString::fromUtf8(t.shown)) << t.field;
    }

    // The number rules on leaving, one table: amounts, quantity, price and discount.
    struct Exit
    {
        const char* field;
        const char* typed;
        const char* left;
    };
    const Exit exits[] = {
        {"txtImportoBollo", "12", "12,00"},
        {"txtImportoBollo", "1,005", "1,01"},
        {"txtImportoPagamento", ",5", "0,50"},
        {"txtImportoPagamento", "1,2,3", "1,23"}, // the second comma refused
        {"txtCapitaleSociale", "", ""},
        {"txtQuant03", "7", "7,00"},
        {"txtQuant03", "0,125", "0,13"},
        {"txtQuant03", "", ""},
        {"txtPrezzoUni03", "12,34567", "12,3457"},
        {"txtPrezzoUni03", "12,345", "12,345"},
        {"txtPrezzoUni03", "0,03125", "0,0313"},
        {"txtPercSconto03", "2,999", "3,00"},
        {"txtPercSconto03", ",", "0,00"},
    };
    for (const Exit& e : exits) {
        const QString name = QString::fromLatin1(e.field);
        QWidget* field = part(name);
        reveal(field);
        field->setFocus();
        SetEditText(field, QString());
        Type(field, QString::fromUtf8(e.typed));
        part("txtNumero")->setFocus();
        EXPECT_EQ(text(name), QString::fromUtf8(e.left)) << e.field << " " << e.typed;
    }

    // A chargeability is only chosen from its list: typing and Up do nothing, Backspace empties.
    editor->btnSezioneBluClick(4);
    auto* chargeability = part<QComboBox>("RepEsigibilita02");
    chargeability->setFocus();
    chargeability->setCurrentIndex(1);
    Type(chargeability, "s");
    QTest::keyClick(chargeability, Qt::Key_Up);
    EXPECT_EQ(chargeability->currentText(), "I - Esigibilità immediata");
    QTest::keyClick(chargeability, Qt::Key_Backspace);
    EXPECT_EQ(chargeability->currentText(), "");

    // Exactly the header, seller, buyer and other-data fields carry the highlight.
    int highlighted = 0;
    for (QLineEdit* edit : editor->findChildren<QLineEdit*>())
        if (edit->styleSheet().contains("#F0F8FF")) ++highlighted;
    EXPECT_EQ(highlighted, 44);
    EXPECT_TRUE(part<QLineEdit>("txtQuant01")->styleSheet().isEmpty());
}

TEST_F(InvoiceEditorTest, AChangeOfARowNumberMakesThatRowAndTheTotalStale)
{
    open();
    editor->btnSezioneBluClick(3);
    ComputedRow(*editor, "22,00", "");
    auto* discount = editor->rows().at<QLineEdit>("txtPercSconto", 7);
    discount->setFocus();
    // Keys that change nothing leave the amounts: the caret keys, a dropped ".", Tab moving on.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Period, Qt::Key_Tab})
        QTest::keyClick(discount, key);
    EXPECT_EQ(discount->text(), "");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 7), "122,0000");
    EXPECT_EQ(text("lblTotFattura"), "132,00");
    discount->setFocus();
    QTest::keyClick(discount, Qt::Key_5);
    EXPECT_EQ(discount->text(), "5");
    EXPECT_EQ(editor->rows().text("txtImponibile", 7), "");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 7), "");
    EXPECT_EQ(text("lblTotFattura"), "---");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 8), "10,0000");

    // Leaving never makes anything stale, though the text is tidied.
    ComputedRow(*editor, "22,00", "");
    editor->rows().setText("txtPrezzoUni", 7, "12,5");
    editor->rows().widget("txtPrezzoUni", 7)->setFocus();
    part("txtNumero")->setFocus();
    EXPECT_EQ(editor->rows().text("txtPrezzoUni", 7), "12,50");
    EXPECT_EQ(text("lblTotFattura"), "132,00");
}

TEST_F(InvoiceEditorTest, ARowHoldsARateOrANaturaNeverBoth)
{
    open();
    editor->btnSezioneBluClick(3);
    auto* rate = editor->rows().at<QComboBox>("txtPercIva", 7);
    auto* natura = editor->rows().at<QLineEdit>("txtEsenz", 7);

    // A rate picked from the list empties the nature and makes the row stale.
    ComputedRow(*editor, "", "N2.1");
    rate->setFocus();
    rate->setCurrentIndex(1);
    rate->activated(1);
    EXPECT_EQ(rate->currentText(), "10,00");
    EXPECT_EQ(natura->text(), "");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 7), "");
    EXPECT_EQ(editor->rows().text("txtImponibile", 7), "100,0000");
    EXPECT_EQ(text("lblTotFattura"), "---");

    // Typing in the rate does nothing; Backspace empties it and makes the row stale.
    ComputedRow(*editor, "22,00", "");
    rate->setFocus();
    ComputedRow(*editor, "22,00", "");
    Type(rate, "4,");
    QTest::keyClick(rate, Qt::Key_Up);
    EXPECT_EQ(rate->currentText(), "22,00");
    EXPECT_EQ(text("lblTotFattura"), "132,00");
    QTest::keyClick(rate, Qt::Key_Backspace);
    EXPECT_EQ(rate->currentText(), "");
    EXPECT_EQ(text("lblTotFattura"), "---");

    // Moving is not changing: a row loaded with a rate and a nature (an older archive) keeps both,
    // its amounts and the XML button when the user enters the rate by a click, Tab or Shift+Tab,
    // opens its list and closes it, or chooses the rate it already shows.
    ComputedRow(*editor, "22,00", "N2.2");
    auto* createXml = part<QAbstractButton>("btnCreaXML");
    createXml->setEnabled(true);
    const auto moved = [&](const char* how) {
        EXPECT_EQ(rate->currentText(), "22,00") << how;
        EXPECT_EQ(natura->text(), "N2.2") << how;
        EXPECT_EQ(editor->rows().text("txtPrezzoTot", 7), "122,0000") << how;
        EXPECT_EQ(text("lblTotFattura"), "132,00") << how;
        EXPECT_TRUE(createXml->isEnabled()) << how;
    };
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        part("txtNumero")->setFocus();
        rate->setFocus(reason);
        moved("entered");
    }
    rate->showPopup();
    QTest::keyClick(rate->view(), Qt::Key_Escape);
    moved("list closed");
    const int shown = rate->findText("22,00");
    ASSERT_GE(shown, 0);
    rate->setCurrentIndex(shown);
    rate->activated(shown);
    moved("the rate shown chosen");
    part("txtNumero")->setFocus();
    moved("left");

    // Code writing the rate already shown changes nothing.
    ComputedRow(*editor, "22,00", "");
    SetEditText(rate, "22,00");
    EXPECT_EQ(text("lblTotFattura"), "132,00");

    // The nature: Backspace empties it only, Left does nothing, a key opens its picker; a picked
    // nature empties the rate, stale only when there was one.
    ComputedRow(*editor, "", "N4");
    natura->setFocus();
    QTest::keyClick(natura, Qt::Key_Left);
    QTest::keyClick(natura, Qt::Key_Backspace);
    EXPECT_EQ(natura->text(), "");
    EXPECT_EQ(text("lblTotFattura"), "132,00");
    EXPECT_TRUE(fake.modalHandlers.empty());
    QString token;
    PickLine(fake, "N4   - Esenti", &token);
    Type(natura, "x");
    EXPECT_EQ(token, "esenz07");
    EXPECT_EQ(natura->text(), "N4");
    EXPECT_EQ(text("lblTotFattura"), "132,00");
    ComputedRow(*editor, "22,00", "");
    PickLine(fake, "N4   - Esenti");
    QTest::keyClick(natura, Qt::Key_Return);
    EXPECT_EQ(natura->text(), "N4");
    EXPECT_EQ(rate->currentText(), "");
    EXPECT_EQ(editor->rows().text("txtPrezzoTot", 7), "");
    EXPECT_EQ(text("lblTotFattura"), "---");
}

TEST_F(InvoiceEditorTest, CodeAndDateFieldsAreFilledOnlyByTheirPickers)
{
    open();
    // A key in a code-list field opens its picker, the arrows do nothing, Backspace empties it.
    auto* type = part<QLineEdit>("txtTipoDocumento");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Right);
    EXPECT_EQ(text("txtTipoDocumento"), "TD01 - Fattura");
    QString token;
    PickLine(fake, "TD04 - Nota di credito", &token);
    Type(type, "a");
    EXPECT_EQ(token, "tipodocumento");
    EXPECT_EQ(text("txtTipoDocumento"), "TD04 - Nota di credito");
    QTest::keyClick(type, Qt::Key_Backspace);
    EXPECT_EQ(text("txtTipoDocumento"), "");
    EXPECT_TRUE(fake.modalHandlers.empty());

    // The seller's province takes the whole line, the buyer's its code.
    PickLine(fake, "AG - Agrigento");
    Click(*editor, "impProvDittaDitta");
    EXPECT_EQ(text("txtProvDitta"), "AG - Agrigento");
    PickLine(fake, "AG - Agrigento");
    Click(*editor, "impProvCliente");
    EXPECT_EQ(text("txtProvCliente"), "AG");

    // Every launcher opens its window with its token; a date field opens the calendar on an arrow.
    struct Launch
    {
        const char* button;
        const char* window;
        const char* token;
    };
    const Launch launches[] = {
        {"impTipoDocumento", "frmImpTipoDocumento", "tipodocumento"},
        {"impData", "frmCalendario", "fatturexml_data"},
        {"impDivisa", "frmImpDivisa", "divisa"},
        {"impRegimeFiscaleDitta", "frmImpRegimeFiscale", "regimefiscaleditta"},
        {"impProvDittaDitta", "frmImpProvince", "provditta"},
        {"impUfficioDitta", "frmImpProvince", "ufficioditta"},
        {"impSocioUnico", "frmImpSocioUnico", "sociounico"},
        {"impStatoLiquidazioneDitta", "frmImpStatoLiquidazione", "statoliquidazioneditta"},
        {"impPaeseCliente", "frmImpPaese", "paesecliente"},
        {"impNazioneCliente", "frmImpPaese", "nazionecliente"},
        {"impProvCliente", "frmImpProvince", "provcliente"},
        {"impCondizioniPagamento", "frmImpCondizioniPagamento", "condizionipagamento"},
        {"impModalitaPagamento", "frmImpModalitaPagamento", "modalitapagamento"},
        {"impDataDDT", "frmCalendario", "fatturexml_dataddt"},
        {"impDenominazioneCliente", "frmTrovaClienti", "fatturexml"},
    };
    for (const Launch& launch : launches) {
        QString window;
        token.clear();
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            window = dialog.objectName();
            if (dialog.findChild<QWidget*>("calAppuntamenti")) window = "frmCalendario";
            if (dialog.windowTitle() == " Trova clienti in archivio") window = "frmTrovaClienti";
            token = dialog.findChild<QLabel*>("lblMemory")->text();
        });
        Click(*editor, launch.button);
        EXPECT_EQ(window, launch.window) << launch.button;
        EXPECT_EQ(token, launch.token) << launch.button;
    }
    EXPECT_FALSE(part("impDDT")->isEnabled());
    editor->btnSezioneBluClick(6);
    auto* date = part<QLineEdit>("txtDataDDT");
    date->setFocus();
    token.clear();
    fake.modalHandlers.push_back(
        [&](QDialog& dialog) { token = dialog.findChild<QLabel*>("lblMemory")->text(); });
    QTest::keyClick(date, Qt::Key_Left);
    EXPECT_EQ(token, "fatturexml_dataddt");

    // A row's article picker knows its row.
    editor->btnSezioneBluClick(3);
    token.clear();
    fake.modalHandlers.push_back(
        [&](QDialog& dialog) { token = dialog.findChild<QLabel*>("lblMemory")->text(); });
    Click(*editor, "impLinea07");
    EXPECT_EQ(token, "linea07");

    // The hints of the launchers, a section tab and the paid box; the background empties the line.
    const std::pair<const char*, const char*> hints[] = {
        {"impLinea07", "Importa i dati dal magazzino."},
        {"btnSezioneBlu_02", "Visualizza la sezione relativa ai dati del cliente."},
        {"chkSaldata", "Spunta questa casella per indicare che la fattura è stata saldata."},
        {"shpDatiGenerali", ""},
    };
    for (const auto& [component, hint] : hints) {
        PointAt(part(component));
        EXPECT_EQ(text("panInfo"), QString::fromUtf8(hint)) << component;
    }
    editor->btnSezioneBluClick(2);
    PointAt(part("impNazioneCliente"));
    EXPECT_EQ(text("panInfo"), "Seleziona il Paese dall'elenco.");
}

TEST_F(InvoiceEditorTest, AnyChangeOfTheInvoiceTakesBackTheXmlButton)
{
    open();
    auto* create = part("btnCreaXML");
    const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"typed text",
         [&] {
             editor->btnSezioneBluClick(6);
             part("txtCausale")->setFocus();
             Type(part("txtCausale"), "x");
         }},
        {"a picked code",
         [&] {
             PickLine(fake, "MP05 - Bonifico");
             Click(*editor, "impModalitaPagamento");
         }},
        {"a row", [&] { editor->rows().setText("txtDescBene", 9, "Olio"); }},
        {"a buyer choice", [&] { part<QCheckBox>("chkPecDest")->click(); }},
        {"the paid box", [&] { part<QCheckBox>("chkSaldata")->click(); }},
        {"the sending counter", [&] { set("txtProgressivo", "A0001"); }},
        {"a chargeability", [&] { set("RepEsigibilita02", "I - Esigibilità immediata"); }},
    };
    for (const auto& [what, change] : changes) {
        create->setEnabled(true);
        change();
        EXPECT_FALSE(create->isEnabled()) << what;
    }
}

TEST_F(InvoiceEditorTest, TheCheckIconBlinksOnlyInTheSummaryUntilStopped)
{
    open();
    auto* icon = part("icoControlloDati");
    const auto shown = [icon] { return !icon->isHidden(); };
    QTimer* timer = editor->Timer1();
    EXPECT_FALSE(timer->isActive());
    editor->btnSezioneBluClick(4);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(shown());
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(shown());
    editor->btnSezioneBluClick(2); // stops; the icon keeps its state
    EXPECT_FALSE(timer->isActive());
    editor->btnSezioneBluClick(4);
    EXPECT_FALSE(shown());
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(shown());
    editor->ClearInvoiceForm();
    EXPECT_FALSE(timer->isActive());
}
