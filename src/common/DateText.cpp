#include "DateText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

char16_t dateCharacter(QStringView text, qsizetype at)
{
    return text[at].unicode();
}

char16_t dateCharacter(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// The number of `least` to `most` ASCII digits at `at`, moving past them; -1 when fewer are there.
template <class Text> int dateDigits(Text text, qsizetype& at, int least, int most)
{
    int value = 0;
    int count = 0;
    for (; count < most && at < text.size(); ++count, ++at) {
        const char16_t c = dateCharacter(text, at);
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
    }
    return count < least ? -1 : value;
}

// The whole text as " *(\d{1,2})/(\d{1,2})/(\d{4}) *" reads it, without a pattern: the
// schedule's alarm reads the date of every record of a year file.
template <class Text> QDate parseDate(Text text)
{
    qsizetype at = 0;
    const auto spaces = [&text, &at] {
        while (at < text.size() && dateCharacter(text, at) == u' ')
            ++at;
    };
    const auto slash = [&text, &at] { return at < text.size() && dateCharacter(text, at++) == u'/'; };
    spaces();
    const int day = dateDigits(text, at, 1, 2);
    if (day < 0 || !slash()) return {};
    const int month = dateDigits(text, at, 1, 2);
    if (month < 0 || !slash()) return {};
    const int year = dateDigits(text, at, 4, 4);
    if (year < 0) return {};
    spaces();
    if (at != text.size()) return {};
    return QDate(year, month, day);
}

} // namespace

QDate ParseDateText(const QString& text)
{
    return parseDate(QStringView(text));
}

QDate ParseStoredDate(QByteArrayView bytes)
{
    return parseDate(bytes);
}

QString DateToText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

TypedDate ReadTypedDate(const QString& typed, const QDate& around)
{
    // Day, month and year as typed so far; a part longer than its place makes the text no date.
    QStringList parts;
    if (typed.contains(u'/')) {
        parts = typed.split(u'/');
        if (parts.size() > 3) return {};
    } else {
        parts = {typed.left(2), typed.mid(2, 2), typed.mid(4)};
        if (typed.size() > 8) return {};
    }
    parts.resize(3);
    const qsizetype longest[] = {2, 2, 4};
    for (qsizetype i = 0; i < 3; ++i) {
        if (parts[i].size() > longest[i]) return {};
        for (QChar c : parts[i])
            if (c < u'0' || c > u'9') return {};
    }
    const QString& day = parts[0];
    const QString& month = parts[1];
    const QString& year = parts[2];
    if (day.isEmpty()) return {};

    TypedDate reading;
    // The digits-only form fills each place before the next begins, so only eight digits are whole.
    const bool whole = typed.contains(u'/') ? !month.isEmpty() && year.size() == 4 : typed.size() == 8;
    if (whole) {
        reading.date = QDate(year.toInt(), month.toInt(), day.toInt());
        reading.shown = reading.date;
        return reading;
    }
    const int monthShown = month.toInt() >= 1 && month.toInt() <= 12 ? month.toInt() : around.month();
    reading.shown = QDate(around.year(), monthShown, day.toInt());
    return reading;
}

QTime ParseTimeText(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(" *(\\d{1,2}):(\\d{2}) *")));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

QString TimeToText(const QTime& time) { return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString(); }
