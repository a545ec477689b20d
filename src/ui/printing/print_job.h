#pragma once
// One print job on one device and the reports it is made of: the job begins and ends every page the same way,
// so that each report need only fill the page it is given.
#include "printing/report_printer.h"

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>

namespace dalvex::ui::printing {

// The page counter, the page rectangle, the page font and the logo that every page of the job shares.
class PrintJob {
public:
    PrintJob(QPagedPaintDevice& device, QPainter& painter, const ReportSources& sources, PrintLog* log);

    QPagedPaintDevice& device() const { return device_; }
    QPainter& painter() const { return painter_; }
    const ReportSources& sources() const { return sources_; }
    int dpi() const { return dpi_; }
    // The whole page area, before the page number and the logo take their room.
    const PageArea& base() const { return base_; }
    const QFont& font() const { return font_; }

    // A new page (but for the first) headed by its number and the logo; `area` is what is left under them.
    // False when the device gives no new page.
    bool beginPage(Report report, PageArea& area, PrintedPage& page);
    void endPage(PrintedPage page);

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    const ReportSources& sources_;
    PrintLog* log_;
    int dpi_;
    PageArea base_;
    QFont font_;
    QImage logo_;
    int counter_ = 1;
    bool first_ = true;
};

// The reports of a job, each in a file of its own; false when a page could not be begun.
bool printOrderPage(PrintJob& job);
bool printTableReport(PrintJob& job, Report report);
bool printCutPlanReport(PrintJob& job);
bool printSheetPlanReport(PrintJob& job);

} // namespace dalvex::ui::printing
