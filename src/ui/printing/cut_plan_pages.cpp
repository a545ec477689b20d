// The cutting plans of the bars and of the sheets on paper: drawn to scale row by row under their title, a
// page taking only whole rows, and a title never left alone at the foot of a page.
#include "printing/page_painting.h"
#include "printing/print_job.h"

#include "results/cut_plan_drawing.h"
#include "results/sheet_plan_drawing.h"
#include "widgets/qt_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace dalvex::ui::printing {
namespace {

// A plan drawn row by row under its title, continued over pages a whole row at a time.
struct PlanRows {
    Report report;
    QString title;
    size_t count = 0;
    std::function<int(size_t)> height;
    std::function<int(size_t)> keep; // the room a row needs at the foot of a page
    std::function<void(size_t, const QRect&)> draw;
};

bool planReport(PrintJob& job, const PlanRows& rows) {
    QPainter& painter = job.painter();
    size_t next = 0;
    do {
        PageArea area;
        PrintedPage page;
        if (!job.beginPage(rows.report, area, page)) return false;
        if (next == 0) {
            painter.setFont(job.font());
            painter.setPen(Qt::black);
            const int titleHeight = QFontMetrics(job.font(), &job.device()).height();
            painter.drawText(QRect(area.left, area.top, area.width(), titleHeight), Qt::AlignLeft,
                             rows.title);
            area.top += titleHeight * 3 / 2;
        }
        bool printed = false;
        PrintedRun run{0, static_cast<int>(next), 0, area.top, area.top};
        while (next < rows.count) {
            const int h = rows.height(next);
            if (printed && area.top + rows.keep(next) > area.bottom) break;
            rows.draw(next, QRect(area.left, area.top, area.width(), h));
            area.top += h;
            printed = true;
            ++next;
            ++run.rowCount;
            run.bottom = area.top;
        }
        page.runs.push_back(run);
        job.endPage(std::move(page));
    } while (next < rows.count);
    return true;
}

// The plans' own font: 9 points.
QFont planFont(int dpi) {
    QFont font = pageFont(dpi);
    font.setPixelSize(std::max(1, points(dpi, 9)));
    return font;
}

} // namespace

// The cutting plan to scale, under its title and the kerf and trim it was made with.
bool printCutPlanReport(PrintJob& job) {
    QPainter& painter = job.painter();
    const ReportSources& sources = job.sources();
    const QFont font = planFont(job.dpi());
    const int line = QFontMetrics(font, &job.device()).height();
    const int32_t longest = longestBar(sources.cutPlans);
    const std::vector<CutPlanRow> rows = cutPlanRows(sources.cutPlans);
    const auto height = [&](size_t i) { return cutPlanRowHeight(rows[i], line); };
    return planReport(job, {Report::CutPlan,
                            QStringLiteral("Раскрой профилей: пропил %1 мм, торцовка %2 мм")
                                .arg(millimetresText(sources.kerf), millimetresText(sources.trim)),
                            rows.size(), height,
                            // A title is not left alone at the foot of a page.
                            [&](size_t i) {
                                return rows[i].kind == CutPlanRow::Kind::Bar
                                           ? height(i)
                                           : height(i) + 3 * line + 3 * line / 2;
                            },
                            [&](size_t i, const QRect& rect) {
                                drawCutPlanRow(painter, sources.cutPlans, rows[i], rect, font, sources.kerf,
                                               sources.trim, longest);
                            }});
}

// The sheets to scale, under the title naming the kerf and trim they were made with.
bool printSheetPlanReport(PrintJob& job) {
    QPainter& painter = job.painter();
    const ReportSources& sources = job.sources();
    const PageArea& base = job.base();
    const QFont font = planFont(job.dpi());
    const int line = QFontMetrics(font, &job.device()).height();
    // Two rows of sheets to a page.
    const SheetScale scale = sheetScale(sources.sheetPlans, base.width(), line, base.height() * 2 / 5);
    const std::vector<SheetPlanRow> rows = sheetPlanRows(sources.sheetPlans, scale);
    const auto height = [&](size_t i) {
        return sheetPlanRowHeight(sources.sheetPlans, rows[i], scale, line);
    };
    const QString title =
        sources.sheetPlans.empty()
            ? QStringLiteral("Раскрой листов: нет панелей для раскроя.")
            : QStringLiteral("Раскрой листов: пропил %1 мм, торцовка %2 мм по краям листа")
                  .arg(millimetresText(sources.sheetKerf), millimetresText(sources.sheetTrim));
    return planReport(job, {Report::SheetPlan, title, rows.size(), height,
                            // A material's title and summary go with its first sheets.
                            [&](size_t i) {
                                int keep = height(i);
                                for (size_t k = i;
                                     k + 1 < rows.size() && rows[k].kind != SheetPlanRow::Kind::Sheets; ++k)
                                    keep += height(k + 1);
                                return keep;
                            },
                            [&](size_t i, const QRect& rect) {
                                drawSheetPlanRow(painter, sources.sheetPlans, rows[i], rect, font, scale);
                            }});
}

} // namespace dalvex::ui::printing
