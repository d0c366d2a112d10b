#include "DateText.h"

#include <QRegularExpression>
#include <QStringList>

QDate ParseDateText(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(" *(\\d{1,2})/(\\d{1,2})/(\\d{4}) *")));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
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
