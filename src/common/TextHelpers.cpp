#include "TextHelpers.h"

#include "DateText.h"

QString LeftText(const QString& text, std::uint16_t n) { return text.left(n); }

QString RightText(const QString& text, std::uint16_t n) { return text.right(n); }

QString MidText(const QString& text, std::uint16_t start, std::uint16_t count)
{
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= text.size()) return {};
    return text.mid(from, count);
}

bool IsAllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool IsDateText(const QString& text) { return ParseDateText(text).isValid(); }

QString TrimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(begin, end - begin);
}

QString BlankControls(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

QString UpperAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}
