// Typesets the user guide "Guida.pdf" from the overview text and its section titles.
// Usage: make_guide <guide folder> <output pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

// A file that cannot be opened ends the program through qFatal, so callers use the returned text
// without an error check.
static QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) qFatal("usage: make_guide <guide folder> <output pdf>");
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Blank lines separate paragraphs, and sezioni.txt refers to them by position, so inserting
    // one shifts the ranges that follow.
    const QStringList paragraphs = readUtf8(folder + "/panoramica.txt").trimmed().split(QStringLiteral("\n\n"));

    QString html = QStringLiteral("<h1 style='color:#2f4f7f'>Brindel 3.0</h1><p><i>Guida all'utilizzo del software</i></p>");
    for (const QString& line : readUtf8(folder + "/sezioni.txt").split(u'\n', Qt::SkipEmptyParts)) {
        // A line holds a range, a tab and a title: "3-5", tab, "Title" puts paragraphs 3 to 5
        // under that heading.
        const QStringList parts = line.split(u'\t');
        const QStringList range = parts.value(0).split(u'-');
        const int first = range.value(0).toInt();
        // A single paragraph must be written "4-4"; a bare "4" leaves last at 0, giving a heading
        // without text.
        const int last = range.value(1).toInt();
        html += QStringLiteral("<h2 style='color:#2f4f7f'>%1</h2>").arg(parts.value(1).toHtmlEscaped());
        // Paragraph numbers start at 1, hence i - 1 below; a range running past the end stops at
        // the last paragraph.
        for (int i = first; i <= last && i <= paragraphs.size(); ++i)
            html += QStringLiteral("<p>%1</p>").arg(paragraphs.at(i - 1).trimmed().toHtmlEscaped());
    }

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Brindel 3.0 - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Brindel 3.0"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    document.setHtml(html);
    // The document has no page size of its own, so print() paginates it to fit the writer's page.
    document.print(&writer);
    return 0;
}
