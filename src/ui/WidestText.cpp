#include "WidestText.h"

#include <common/Windows1252.h>

#include <algorithm>

WidestText::WidestText(const QFont& font, int floor) : m_metrics(font), m_characters(font), m_floor(std::max(floor, 0))
{
    m_latin.fill(-1);
    m_code.fill(-1);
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

bool WidestText::outOfReach(qsizetype characters)
{
    if (m_widestCode < 0) {
        m_widestCode = 0;
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            for (const QChar character : FromWindows1252(QByteArrayView(&byte, 1)))
                m_widestCode = std::max(m_widestCode, characterWidth(character));
        }
    }
    return BelowBar(qreal(characters) * m_widestCode, std::max(m_floor, m_width));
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
    for (const char byte : stored) {
        qreal& width = m_code[static_cast<unsigned char>(byte)];
        if (width < 0) {
            width = 0;
            for (const QChar character : FromWindows1252(QByteArrayView(&byte, 1)))
                width += characterWidth(character);
        }
        estimate += width;
    }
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
