#include "DeadlineRecord.h"

#include <common/DateText.h>
#include <common/YearFile.h>

#include <algorithm>

namespace {

// The date and the notice of a deadline's stored bytes, found once and read as stored, undecoded
// (a date and a notice are ASCII digits, slashes and spaces, which the code page holds as they
// are); nothing when either cannot be read.
struct DateAndNotice
{
    QDate date;
    int notice = 0;
};

std::optional<DateAndNotice> ReadDateAndNotice(const char* deadline);

bool SoundDeadline(const char* deadline)
{
    return ReadDateAndNotice(deadline).has_value();
}

} // namespace

const RecordLayout& DeadlineLayout()
{
    static const RecordLayout layout(
        LayoutFields()
            .text(QStringLiteral("Giorno"), 2)
            .text(QStringLiteral("Mese"), 10)
            .text(QStringLiteral("Anno"), 4)
            .text(QStringLiteral("Data"), 10)
            .text(QStringLiteral("OreApp"), 2)
            .text(QStringLiteral("MinutiApp"), 2)
            .text(QStringLiteral("Ora"), 5)
            .text(QStringLiteral("Avviso"), 3)
            .text(QStringLiteral("Pagatore"), 50)
            .text(QStringLiteral("CodFisc"), 16)
            .text(QStringLiteral("NumTessera"), 50)
            .text(QStringLiteral("Carica"), 50)
            .text(QStringLiteral("TelCel"), 30)
            .text(QStringLiteral("Recapito"), 50)
            .text(QStringLiteral("Anticipi"), 120)
            .text(QStringLiteral("Complessivo"), 50)
            .text(QStringLiteral("Rateazione"), 120)
            .text(QStringLiteral("Beneficiario"), 50)
            .text(QStringLiteral("Dettagli"), 250)
            .text(QStringLiteral("Officina"), 150)
            .number(QStringLiteral("Costo"), 15, QStringLiteral("Importo in euro"))
            .text(QStringLiteral("Contatto"), 50)
            .text(QStringLiteral("Note"), 250)
            .flag(QStringLiteral("DaConfermare"))
            .flag(QStringLiteral("Effettuata"))
            .take(),
        DeadlineRecordSize,
        // A deadline whose date or notice cannot be read is told by every reader as the alarm
        // tells it, and shown or exported by none.
        SoundDeadline);
    return layout;
}

QString ScheduleFilePath(const QString& year)
{
    return YearFilePath(year, ScheduleExtension);
}

QString CurrentYearSchedulePath(const QDate& today)
{
    return ScheduleFilePath(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
}

QString CalendarYearSchedulePath(const QDate& calendarDate)
{
    return CurrentYearSchedulePath(calendarDate);
}

namespace {

std::optional<DateAndNotice> ReadDateAndNotice(const char* deadline)
{
    // Called only on a layout already made: by its readers, or on bytes of its size.
    static const RecordLayout& layout = DeadlineLayout();
    static const int dateField = layout.indexOf(QStringLiteral("Data"));
    static const int noticeField = layout.indexOf(QStringLiteral("Avviso"));
    const QDate date = ParseStoredDate(StoredText(layout, dateField, deadline));
    const QByteArrayView notice = StoredText(layout, noticeField, deadline);
    if (!date.isValid() || notice.isEmpty() ||
        !std::all_of(notice.begin(), notice.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return DateAndNotice{date, notice.toInt()};
}

} // namespace

std::optional<bool> ImminentOn(QByteArrayView deadline, const QDate& day)
{
    if (deadline.size() != DeadlineRecordSize) return std::nullopt;
    const std::optional<DateAndNotice> read = ReadDateAndNotice(deadline.data());
    if (!read) return std::nullopt;
    return read->date.addDays(-read->notice) <= day && day <= read->date;
}

const ListLineRule& DeadlineListLine()
{
    static const ListLineRule rule = {
        ListPiece::column({QStringLiteral("Dettagli")}, 35),
        ListPiece::fixed(QStringLiteral("  Data: ")),
        ListPiece::column({QStringLiteral("Data")}, 10),
        ListPiece::fixed(QStringLiteral("  Ora: ")),
        ListPiece::column({QStringLiteral("Ora")}, 5),
        ListPiece::fixed(QStringLiteral("  Contatto: ")),
        ListPiece::column({QStringLiteral("Pagatore")}, 24),
        ListPiece::fixed(QStringLiteral("  Agente:  ")),
        ListPiece::column({QStringLiteral("Beneficiario")}, 24),
        ListPiece::fixed(QStringLiteral("  € ")),
        ListPiece::last({
            QStringLiteral("Costo"),
        }),
    };
    return rule;
}
