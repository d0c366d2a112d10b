/*
 * Text functions that leave their argument as it was and return a new value. The last ones decide
 * how a message shows a character: MessageCharacter joins a surrogate pair into one code point,
 * and IsUnseenCharacter, by category and then by the DefaultIgnorable ranges, decides between the
 * character and its code.
 */
#include "TextHelpers.h"

#include "DateText.h"

#include <algorithm>
#include <iterator>

QString LeftText(const QString& text, std::uint16_t n) { return text.left(n); }

QString RightText(const QString& text, std::uint16_t n) { return text.right(n); }

QString MidText(const QString& text, std::uint16_t start, std::uint16_t count)
{
    // Positions count from 1, and 0 is taken as 1: start 3 and count 2 on "abcde" give "cd".
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from >= text.size()) return {};
    return text.mid(from, count);
}

bool IsAllDigits(const QString& text)
{
    // An empty text gives true, so callers that need a digit must test for it.
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool IsDateText(const QString& text) { return ParseDateText(text).isValid(); }

QString TrimText(const QString& text)
{
    // Tabs and line breaks go as well as blanks, while a no-break space (160) stays.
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

namespace {

// The characters a text is drawn without, as the Unicode character database lists them
// (Default_Ignorable_Code_Point), as ranges of code points.
struct CodeRange
{
    char32_t first;
    char32_t last;
};
// Must stay sorted and without overlaps, because the search is binary and tests a single range.
constexpr CodeRange DefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isDefaultIgnorable(char32_t c)
{
    // Finds the first range starting past `c`, so just the one before can hold it: 0x2010 lands on
    // 0x200B..0x200F and fails on `last`.
    const auto after =
        std::upper_bound(std::begin(DefaultIgnorable), std::end(DefaultIgnorable), c,
                         [](char32_t point, const CodeRange& range) { return point < range.first; });
    return after != std::begin(DefaultIgnorable) && c <= std::prev(after)->last;
}

} // namespace

bool IsUnseenCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return isDefaultIgnorable(c);
    }
}

QString MessageCharacter(char32_t c)
{
    // Padded to four hex digits, so a tab reads U+0009.
    if (IsUnseenCharacter(c)) return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&c, 1);
}

QString MessageCharacter(QStringView text)
{
    if (text.isEmpty()) return {};
    const QChar first = text.front();
    if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return MessageCharacter(QChar::surrogateToUcs4(first, text.at(1)));
    // An unpaired surrogate also comes here, and is shown as its code.
    return MessageCharacter(char32_t(first.unicode()));
}
