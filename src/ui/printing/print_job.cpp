// The page job: the margins, the page numbers through the job and the logo heading every page.
#include "printing/print_job.h"

#include "orders/shop_files.h"
#include "printing/page_painting.h"

#include <QFontMetrics>
#include <QPainter>

#include <string>

namespace dalvex::ui {

PageArea pageArea(int dpi, int printableWidth, int printableHeight) {
    return {printing::points(dpi, 50), printing::points(dpi, 40), printableWidth - printing::points(dpi, 25),
            printableHeight - printing::points(dpi, 40)};
}

namespace printing {
namespace {

// The shop's logo in any format the decoder knows.
QImage loadLogo(const std::filesystem::path& configFolder) {
    const std::string bytes = shopLogoBytes(configFolder);
    if (bytes.empty()) return {};
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace

PrintJob::PrintJob(QPagedPaintDevice& device, QPainter& painter, const ReportSources& sources, PrintLog* log)
    : device_(device), painter_(painter), sources_(sources), log_(log), dpi_(device.logicalDpiY()),
      base_(pageArea(dpi_, device.width(), device.height())), font_(pageFont(dpi_)),
      logo_(sources.configFolder.empty() ? QImage() : loadLogo(sources.configFolder)) {
    if (log_) log_->logo = !logo_.isNull();
}

bool PrintJob::beginPage(Report report, PageArea& area, PrintedPage& page) {
    if (!first_ && !device_.newPage()) return false;
    first_ = false;
    area = base_;
    page.number = counter_;
    page.report = report;
    page.numberTop = area.top;

    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    const QFontMetrics fm(font_, &device_);
    const QString text = QString::number(counter_);
    const int textWidth = fm.horizontalAdvance(text);
    const int textHeight = fm.height();
    painter_.drawText(QRect((area.right - textWidth) / 2, area.top, textWidth + 1, textHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    area.top += textHeight + static_cast<int>(0.2 * textHeight);

    if (!logo_.isNull()) {
        const float ratio = static_cast<float>(area.width()) / static_cast<float>(logo_.width());
        const int height = static_cast<int>(static_cast<float>(logo_.height()) * ratio);
        painter_.save();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(QRect(area.left, area.top, area.width(), height), logo_);
        painter_.restore();
        area.top += height + points(dpi_, 10);
    }
    page.contentTop = area.top;
    return true;
}

void PrintJob::endPage(PrintedPage page) {
    ++counter_;
    if (log_) log_->pages.push_back(std::move(page));
}

} // namespace printing
} // namespace dalvex::ui
