#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

// Finds, among many texts offered one after another (the values of a column of a whole archive),
// those the font draws widest, as QFontMetrics::horizontalAdvance tells it, while measuring only
// the few that may be: a text's width is first told from its characters' widths, each measured
// once, and a text that cannot be wider than `floor` or than the widest measured before is not
// measured at all; a text met again is not measured again. The estimate leaves room well beyond
// what kerning and rounding change.
class WidestText
{
public:
    // Texts no wider than `floor` pixels are never the widest.
    explicit WidestText(const QFont& font, int floor = 0);

    // `text`, known as `tag` (a row) to the caller.
    void offer(const QString& text, int tag);
    // A text given by its stored Windows-1252 bytes (a field's, a number's digits), as offer: its
    // width is first told from the bytes' characters, and `text` decodes it only where it may be
    // among the widest; the same bytes as the text offered last are not decoded again. A value
    // repeated in many records (a note, a method of payment) thus costs a comparison of its bytes.
    void offerStored(QByteArrayView stored, int tag, const std::function<QString()>& text);
    // Whether no text of at most `characters` characters of the records' code page can be among
    // the widest now: such a text need not even be decoded to be offered. One comparison, for it
    // is asked of every value of every record.
    bool outOfReach(qsizetype characters)
    {
        if (m_reachBar != std::max(m_floor, m_width)) findReach();
        return characters < m_reach;
    }

    // The widest advance found, 0 when no text was wider than the floor.
    int width() const { return m_width; }
    // The tags of the texts of that advance, in the order offered; none when no text was wider
    // than the floor.
    const std::vector<int>& tags() const { return m_tags; }
    // How many texts were measured whole.
    int measured() const { return m_measured; }

private:
    qreal characterWidth(QChar character);
    // The advance of every Windows-1252 code, and of the widest.
    void measureCodePage();
    // The fewest characters a text needs to be among the widest now.
    void findReach();
    // The advance of `text`, measured once for the texts met lately.
    int measure(const QString& text);
    // What a text of `width` changes among the widest.
    void take(int width, int bar, int tag);

    QFontMetrics m_metrics;
    QFontMetricsF m_characters;
    QString m_fontKey;
    int m_floor;
    int m_width = 0;
    std::vector<int> m_tags;
    int m_measured = 0;
    std::array<qreal, 256> m_latin; // negative: not measured yet
    QHash<char16_t, qreal> m_other;
    qreal m_widestCode = -1; // the widest character of the code page; negative: not measured yet
    int m_reachBar = -1;     // the bar m_reach was found for
    qsizetype m_reach = 0;
    // The texts measured lately, and their advances.
    static constexpr int KnownTexts = 64;
    QHash<QString, int> m_known;
    std::array<qreal, 256> m_code; // the advance of each Windows-1252 code, once m_widestCode is known
    QByteArray m_lastStored;       // the bytes offered last through offerStored, and their advance
    int m_lastWidth = -1;
};
