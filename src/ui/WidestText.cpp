#include "WidestText.h"

#include <common/Windows1252.h>

#include <algorithm>
#include <limits>

WidestText::WidestText(const QFont& font, int floor)
    : m_metrics(font), m_characters(font), m_fontKey(font.key()), m_floor(std::max(floor, 0))
{
    m_latin.fill(-1);
    m_code.fill(0);
}

qreal WidestText::characterWidth(QChar character)
{
    const char16_t code = character.unicode();
    if (code < m_latin.size()) {
        qreal& width = m_latin[code];
        if (width < 0) width = m_characters.horizontalAdvance(character);
        return width;
    }
    const auto known = m_other.constFind(code);
    if (known != m_other.cend()) return *known;
    return m_other.insert(code, m_characters.horizontalAdvance(character)).value();
}

namespace {

// The advances of the characters one by one, with a fiftieth and four pixels more for what drawing
// them together changes (kerning pairs, the rounding of the whole: two pixels at most in the fonts
// at hand, whatever the length): a text within that of the bar is measured.
bool BelowBar(qreal estimate, int bar)
{
    return estimate * 1.02 + 4 <= bar;
}

} // namespace

void WidestText::measureCodePage()
{
    // Measured once a font, for every column and window that reads with it: the 256 characters
    // take as long to measure as thousands of records to read.
    struct CodePage
    {
        std::array<qreal, 256> code;
        qreal widest = 0;
    };
    static QHash<QString, CodePage> measured;
    auto found = measured.constFind(m_fontKey);
    if (found == measured.cend()) {
        CodePage page;
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            qreal width = 0;
            for (const QChar character : FromWindows1252(QByteArrayView(&byte, 1))) {
                width += characterWidth(character);
                page.widest = std::max(page.widest, characterWidth(character));
            }
            page.code[size_t(code)] = width;
        }
        found = measured.insert(m_fontKey, page);
    }
    m_code = found->code;
    m_widestCode = found->widest;
}

void WidestText::findReach()
{
    if (m_widestCode < 0) measureCodePage();
    m_reachBar = std::max(m_floor, m_width);
    if (m_widestCode <= 0) {
        // No character has a width: every text is as wide as none.
        m_reach = BelowBar(0, m_reachBar) ? std::numeric_limits<qsizetype>::max() : 0;
        return;
    }
    // The estimate grows with the characters: from a guess near the bar, to the first that reaches it.
    m_reach = std::max<qsizetype>(0, qsizetype((m_reachBar - 4) / (m_widestCode * 1.02)) - 1);
    while (BelowBar(qreal(m_reach) * m_widestCode, m_reachBar))
        ++m_reach;
    while (m_reach > 0 && !BelowBar(qreal(m_reach - 1) * m_widestCode, m_reachBar))
        --m_reach;
}

void WidestText::offer(const QString& text, int tag)
{
    if (text.isEmpty()) return;
    const int bar = std::max(m_floor, m_width);
    qreal estimate = 0;
    for (const QChar character : text)
        estimate += characterWidth(character);
    if (BelowBar(estimate, bar)) return;
    take(measure(text), bar, tag);
}

void WidestText::offerStored(QByteArrayView stored, int tag, const std::function<QString()>& text)
{
    if (stored.isEmpty() || outOfReach(stored.size())) return;
    const int bar = std::max(m_floor, m_width);
    if (m_lastWidth >= 0 && QByteArrayView(m_lastStored) == stored) {
        take(m_lastWidth, bar, tag);
        return;
    }
    qreal estimate = 0;
    // The code page was measured when its reach was found.
    for (const char byte : stored)
        estimate += m_code[static_cast<unsigned char>(byte)];
    if (BelowBar(estimate, bar)) return;
    m_lastWidth = measure(text());
    m_lastStored = stored.toByteArray();
    take(m_lastWidth, bar, tag);
}

int WidestText::measure(const QString& text)
{
    if (const auto known = m_known.constFind(text); known != m_known.cend()) return *known;
    ++m_measured;
    const int width = m_metrics.horizontalAdvance(text);
    // The same long value in many records (a note, a method of payment) is measured once.
    if (m_known.size() >= KnownTexts) m_known.clear();
    m_known.insert(text, width);
    return width;
}

void WidestText::take(int width, int bar, int tag)
{
    if (width <= bar) {
        if (width == m_width && width > m_floor) m_tags.push_back(tag);
        return;
    }
    m_width = width;
    m_tags.assign(1, tag);
}
