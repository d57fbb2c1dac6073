// Draws the speed report's picture: one horizontal bar per headline figure, its ratio to
// the anchor beside the goal, from the benchmarks' own printed output.
//
//   build/bench/bench_ratio_chart <headlines.tsv> <folder of outputs> <picture.png>
//
// Each line of the headlines file (tab-separated; blank lines and lines starting with '#'
// are skipped):
//   label <TAB> output file (in the folder) <TAB> regular expression <TAB> goal
// The first line of the output that matches the expression gives the ratio: its first
// captured group. A headline whose line is missing is drawn as "no figure" so that a
// benchmark that stopped printing a figure shows, instead of vanishing from the picture.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Headline {
    QString label;
    QString output;
    QRegularExpression pattern;
    double goal = 0;
    std::optional<double> ratio;
};

QTextStream err(stderr);

std::optional<std::vector<Headline>> readHeadlines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read " << path << ": " << file.errorString() << "\n";
        return std::nullopt;
    }
    std::vector<Headline> headlines;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool goalRead = false;
        const double goal = fields.size() == 4 ? fields[3].toDouble(&goalRead) : 0;
        QRegularExpression pattern(fields.value(2));
        if (!goalRead || !pattern.isValid() || pattern.captureCount() < 1) {
            err << path << ":" << number << ": expected label, output, expression with a group, goal\n";
            return std::nullopt;
        }
        headlines.push_back({fields[0], fields[1], pattern, goal, std::nullopt});
    }
    return headlines;
}

std::optional<double> firstMatch(const QString &outputPath, const QRegularExpression &pattern) {
    QFile file(outputPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(file.readLine()));
        bool read = false;
        const double value = match.hasMatch() ? match.captured(1).toDouble(&read) : 0;
        if (read)
            return value;
    }
    return std::nullopt;
}

QImage draw(const std::vector<Headline> &headlines) {
    const int labelWidth = 430;
    const int barArea = 520;
    const int rowHeight = 30;
    const int top = 50;
    const int width = labelWidth + barArea + 90;
    const int height = top + rowHeight * int(headlines.size()) + 40;
    // The scale reaches a little beyond the largest goal: a figure far above every goal would
    // squeeze all the others to slivers, so its bar is cut at the edge and marked.
    double largestGoal = 1;
    for (const Headline &h : headlines)
        largestGoal = std::max(largestGoal, h.goal);
    const double scaleMax = std::ceil(largestGoal * 1.2 * 2) / 2;
    const auto xOf = [&](double ratio) {
        return labelWidth + int(barArea * std::min(ratio, scaleMax) / scaleMax);
    };

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);

    painter.setPen(Qt::black);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    painter.setFont(titleFont);
    painter.drawText(QRect(10, 8, width - 20, 22), Qt::AlignLeft,
                     QStringLiteral("The program beside its anchor (ratio; the goal is the black mark)"));
    painter.setFont(font);

    // The scale: a thin line at every half unit, a label at every unit.
    for (double tick = 0; tick <= scaleMax + 1e-9; tick += 0.5) {
        const int x = xOf(tick);
        painter.setPen(QColor(tick == 1.0 ? 150 : 225, tick == 1.0 ? 150 : 225, tick == 1.0 ? 150 : 225));
        painter.drawLine(x, top - 6, x, top + rowHeight * int(headlines.size()));
        if (tick == std::floor(tick)) {
            painter.setPen(Qt::darkGray);
            painter.drawText(QRect(x - 20, top + rowHeight * int(headlines.size()) + 4, 40, 16),
                             Qt::AlignCenter, QString::number(tick, 'f', 0) + QLatin1Char('x'));
        }
    }

    for (std::size_t i = 0; i < headlines.size(); ++i) {
        const Headline &h = headlines[i];
        const int y = top + rowHeight * int(i);
        painter.setPen(Qt::black);
        painter.drawText(QRect(10, y, labelWidth - 20, rowHeight), Qt::AlignVCenter | Qt::AlignRight,
                         h.label);
        if (h.ratio) {
            const bool met = *h.ratio <= h.goal;
            const QRect bar(labelWidth, y + 6, xOf(*h.ratio) - labelWidth, rowHeight - 12);
            painter.fillRect(bar, met ? QColor(76, 153, 92) : QColor(200, 70, 60));
            if (*h.ratio > scaleMax) { // cut: two white slashes near its end
                painter.setPen(QPen(Qt::white, 3));
                for (const int dx : {-24, -16})
                    painter.drawLine(bar.right() + dx, bar.bottom() + 2, bar.right() + dx + 6, bar.top() - 2);
                painter.setPen(Qt::black);
            }
            // The figure right of both the bar and the goal's mark, so that neither hides it.
            const int textX = std::max(xOf(*h.ratio), xOf(h.goal)) + 6;
            painter.drawText(QRect(textX, y, 80, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             QString::number(*h.ratio, 'f', 2));
        } else {
            painter.setPen(QColor(200, 70, 60));
            painter.drawText(QRect(labelWidth + 6, y, 200, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             QStringLiteral("no figure"));
        }
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(xOf(h.goal), y + 3, xOf(h.goal), y + rowHeight - 3);
    }
    return image;
}

} // namespace

int main(int argc, char **argv) {
    // Text needs a font database, which needs a platform; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        err << "usage: bench_ratio_chart <headlines.tsv> <folder of outputs> <picture.png>\n";
        return 2;
    }
    auto headlines = readHeadlines(QString::fromLocal8Bit(argv[1]));
    if (!headlines)
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QTextStream out(stdout);
    for (Headline &h : *headlines) {
        h.ratio = firstMatch(folder + QLatin1Char('/') + h.output, h.pattern);
        out << QStringLiteral("%1  %2  goal %3\n")
                   .arg(h.label, -60)
                   .arg(h.ratio ? QString::number(*h.ratio, 'f', 2) : QStringLiteral("missing"), 7)
                   .arg(h.goal, 0, 'f', 2);
    }
    const QString picture = QString::fromLocal8Bit(argv[3]);
    if (!draw(*headlines).save(picture)) {
        err << "cannot write " << picture << "\n";
        return 1;
    }
    return 0;
}
