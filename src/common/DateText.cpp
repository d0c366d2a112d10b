#include "DateText.h"

#include <QRegularExpression>

QDate ParseDateText(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(" *(\\d{1,2})/(\\d{1,2})/(\\d{4}) *")));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString DateToText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QTime ParseTimeText(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(" *(\\d{1,2}):(\\d{2}) *")));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

QString TimeToText(const QTime& time) { return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString(); }
