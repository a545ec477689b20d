// The result tables on paper: rows and grid a page at a time, a section continued on the next page where the
// page ends; the order page and the journal list print their tables the same way.
#include "printing/page_painting.h"
#include "printing/print_job.h"

#include "orders/report_tables.h"
#include "results/table_layout.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace dalvex::ui {
namespace {

const QColor kGridColor(130, 130, 130);

// Grid of the rows of one section printed on this page: the left line and one after each column down the
// printed rows, a line above the first row and one under each row.
void drawGrid(QPainter& painter, int left, const SectionLayout& sl, const PrintedRun& run) {
    int right = left;
    for (int w : sl.widthPx)
        right += w;
    painter.setPen(QPen(kGridColor, 1));
    painter.drawLine(left, run.top, left, run.bottom);
    int x = left;
    for (int w : sl.widthPx) {
        x += w;
        painter.drawLine(x, run.top, x, run.bottom);
    }
    painter.drawLine(left, run.top, right, run.top);
    int y = run.top;
    for (int r = run.firstRow; r < run.firstRow + run.rowCount; ++r) {
        y += sl.rowHeights[static_cast<size_t>(r)];
        painter.drawLine(left, y, right, y);
    }
}

void drawRow(QPainter& painter, const TableSection& section, const SectionLayout& sl, int row, int left,
             int top, const Paddings& pad, const QFont& normal, const QFont& bold) {
    const int height = sl.rowHeights[static_cast<size_t>(row)];
    int x = left;
    painter.setPen(Qt::black);
    for (int c = 0; c < section.columnCount; ++c) {
        const int width = sl.widthPx[static_cast<size_t>(c)];
        const TableCell& cell = section.cell(c, row);
        if (!cell.text.empty()) {
            painter.setFont(cell.bold ? bold : normal);
            const QRect box(QPoint(x + pad.left, top + pad.top), QPoint(x + width - 1, top + height - 1));
            const QString text = cellText(section, c, row);
            const QFontMetrics fm(painter.font(), painter.device());
            painter.drawText(box, cellTextFlags(fm, width, pad, text), text);
        }
        x += width;
    }
}

} // namespace

bool printTablePage(QPainter& painter, int dpi, const std::vector<TableSection>& sections, int kind,
                    PageArea& area, TablePrintState& state, std::vector<PrintedRun>* runs) {
    const QFont normal = tableFont(dpi, false);
    const QFont bold = tableFont(dpi, true);
    const Paddings pad = Paddings::forDpi(dpi);
    const int gap = printing::points(dpi, kind == kProfilesTable ? 60 : 15);
    const int count = static_cast<int>(sections.size());
    int first = 0, firstRow = 0;
    if (state.section >= 0 && state.section < count) {
        first = state.section;
        firstRow = std::max(0, state.row);
    }
    bool printedAny = false;
    painter.save();
    for (int s = first; s < count; ++s) {
        const TableSection& section = sections[static_cast<size_t>(s)];
        // Measured on its own in the page's width; the screen's layout stays as it is.
        const std::vector<SectionLayout> measured =
            layoutSections({section}, area.width(), dpi, painter.device());
        const SectionLayout& sl = measured.front();
        const int left = area.left + sl.leftPx;
        PrintedRun run{s, s == first ? firstRow : 0, 0, area.top, area.top};
        bool stopped = false;
        for (int r = run.firstRow; r < section.rowCount; ++r) {
            const int height = sl.rowHeights[static_cast<size_t>(r)];
            if (area.top + height > area.bottom) {
                if (printedAny) {
                    state = {s, r};
                    stopped = true;
                    break;
                }
                // Nothing printed yet, so the row fits on no page: printed cut off, or the table would never
                // end.
                painter.setClipRect(area.toRect());
            }
            drawRow(painter, section, sl, r, left, area.top, pad, normal, bold);
            area.top += height;
            run.rowCount += 1;
            run.bottom = area.top;
            printedAny = true;
        }
        if (run.rowCount > 0) {
            drawGrid(painter, left, sl, run);
            painter.setClipping(false);
            if (runs) runs->push_back(run);
        }
        if (stopped) {
            painter.restore();
            return false;
        }
        state = {};
        area.top += gap;
    }
    painter.restore();
    return true;
}

namespace printing {

bool printTableReport(PrintJob& job, Report report) {
    const int kind = static_cast<int>(report == Report::Price      ? kPriceTable
                                      : report == Report::Profiles ? kProfilesTable
                                                                   : kAssemblyTable);
    TablePrintState state;
    bool finished = false;
    while (!finished) {
        PageArea area;
        PrintedPage page;
        if (!job.beginPage(report, area, page)) return false;
        finished = printTablePage(job.painter(), job.dpi(), job.sources().tables[static_cast<size_t>(kind)],
                                  kind, area, state, &page.runs);
        job.endPage(std::move(page));
    }
    return true;
}

} // namespace printing
} // namespace dalvex::ui
