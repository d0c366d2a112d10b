/*
 * Reads the overview from the program's resources and cuts it into paragraphs at blank lines.
 */
#include "GuideText.h"

#include <QFile>
#include <QRegularExpression>

QStringList OverviewParagraphs()
{
    Q_INIT_RESOURCE(assets);
    QFile file(QStringLiteral(":/guide/panoramica.txt"));
    // Without the resource the list is empty and no error is raised.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // Must precede the split: in "\r\n\r\n" the pattern would not match across the second CR.
    text.remove(u'\r');
    static const QRegularExpression blankLine(QStringLiteral("\n[ \t]*\n"));
    QStringList paragraphs;
    for (const QString& paragraph : text.split(blankLine)) {
        const QString trimmed = paragraph.trimmed();
        if (!trimmed.isEmpty()) paragraphs << trimmed;
    }
    return paragraphs;
}
