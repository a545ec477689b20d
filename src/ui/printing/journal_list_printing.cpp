// The order journal's list on paper: the journal window prints it without a print job of reports, each page
// under the heading and its own page number.
#include "printing/page_painting.h"
#include "printing/report_printer.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace dalvex::ui {

PrintStatus printJournalList(QPagedPaintDevice& device, const TableSection& list, const QString& heading) {
    QPainter painter;
    if (!painter.begin(&device)) return PrintStatus::StartDocFailed;
    const int dpi = device.logicalDpiY();
    const QFont font = printing::pageFont(dpi);
    const int line = QFontMetrics(font, &device).height();
    const std::vector<TableSection> sections{list};
    TablePrintState state;
    bool finished = false;
    for (int page = 1; !finished; ++page) {
        if (page > 1 && !device.newPage()) {
            painter.end();
            return PrintStatus::StartPageFailed;
        }
        PageArea area = pageArea(dpi, device.width(), device.height());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(area.left, area.top, area.width(), line), Qt::AlignLeft, heading);
        painter.drawText(QRect(area.left, area.top, area.width(), line), Qt::AlignRight,
                         QStringLiteral("Страница %1").arg(page));
        area.top += line * 3 / 2;
        finished = printTablePage(painter, dpi, sections, -1, area, state);
    }
    return painter.end() ? PrintStatus::Ok : PrintStatus::EndDocFailed;
}

} // namespace dalvex::ui
