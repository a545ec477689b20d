// The order page: the order's table, the door sketch, and at its foot the signatures and the shop's text,
// which the sketch leaves room for.
#include "printing/page_painting.h"
#include "printing/print_job.h"

#include "orders/report_tables.h"
#include "orders/shop_files.h"
#include "widgets/qt_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace dalvex::ui {

SignatureLayout signatureLayout(const PageArea& area, int leftTextHeight, int rightTextHeight) {
    const int w = area.width();
    const int gap = static_cast<int>(0.05 * w);
    const int height = std::max(0, area.bottom - area.top);
    SignatureLayout s;
    s.leftBox = QRect(area.left, area.top, std::max(0, w - w / 2 - gap), height);
    const int rightLeft = area.left + w / 2 + gap;
    s.rightBox = QRect(rightLeft, area.top, std::max(0, area.right - rightLeft), height);
    const int low = std::min(leftTextHeight, rightTextHeight);
    const int high = std::max(leftTextHeight, rightTextHeight);
    s.lineY = area.top + high + static_cast<int>(1.5 * low);
    s.infoTop = area.top + high + static_cast<int>(2.5 * low);
    return s;
}

namespace printing {
namespace {

const QColor kSignatureLineColor(100, 100, 100);
const QString kTaken = QStringLiteral("Заказ принял(а).");
const QString kAgreed = QStringLiteral("С условиями заказа ознакомлен(а) и согласен(а).");

int wrappedHeight(const QFontMetrics& fm, int width, const QString& text) {
    return fm.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 4), Qt::TextWordWrap, text).height();
}

QString shopText(const ReportSources& sources) {
    return sources.configFolder.empty() ? QString() : qs(shopInfoText(sources.configFolder));
}

// The signatures and the shop text under them, at the width of `area`.
int footHeight(const PrintJob& job, const PageArea& area) {
    const QFontMetrics fm(job.font(), &job.device());
    const SignatureLayout probe = signatureLayout(area, 0, 0);
    const int h1 = wrappedHeight(fm, probe.leftBox.width(), kTaken);
    const int h2 = wrappedHeight(fm, probe.rightBox.width(), kAgreed);
    const SignatureLayout s = signatureLayout(area, h1, h2);
    const QString info = shopText(job.sources());
    return s.infoTop - area.top + (info.isEmpty() ? 0 : wrappedHeight(fm, area.width(), info));
}

void signatures(const PrintJob& job, const PageArea& area, PrintedPage& page) {
    QPainter& painter = job.painter();
    painter.setFont(job.font());
    painter.setPen(Qt::black);
    const QFontMetrics fm(job.font(), &job.device());
    const SignatureLayout probe = signatureLayout(area, 0, 0);
    const int h1 = wrappedHeight(fm, probe.leftBox.width(), kTaken);
    const int h2 = wrappedHeight(fm, probe.rightBox.width(), kAgreed);
    const SignatureLayout s = signatureLayout(area, h1, h2);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.drawText(QRect(s.leftBox.left(), s.leftBox.top(), s.leftBox.width(), h1), flags, kTaken);
    painter.drawText(QRect(s.rightBox.left(), s.rightBox.top(), s.rightBox.width(), h2), flags, kAgreed);
    painter.setPen(QPen(kSignatureLineColor, 1));
    painter.drawLine(s.leftBox.left(), s.lineY, s.leftBox.left() + s.leftBox.width(), s.lineY);
    painter.drawLine(s.rightBox.left(), s.lineY, s.rightBox.left() + s.rightBox.width(), s.lineY);
    page.signatureTop = area.top;
    page.signatureLineY = s.lineY;
    page.infoTop = s.infoTop;
    page.leftTextHeight = h1;
    page.rightTextHeight = h2;

    // Across the whole page: every line of the shop's text, wrapped within the page.
    const QString info = shopText(job.sources());
    if (info.isEmpty() || s.infoTop >= area.bottom) return;
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left, s.infoTop, area.width(), area.bottom - s.infoTop), flags, info);
    page.infoPrinted = true;
}

} // namespace

bool printOrderPage(PrintJob& job) {
    const int dpi = job.dpi();
    const ReportSources& sources = job.sources();
    QPainter& painter = job.painter();
    PageArea area;
    PrintedPage page;
    if (!job.beginPage(Report::Order, area, page)) return false;
    TablePrintState state;
    printTablePage(painter, dpi, sources.tables[kOrderTable], kOrderTable, area, state, &page.runs);

    area.top += points(dpi, 20);
    page.sketchTop = area.top;
    // The sketch leaves room below it for the signatures and the whole shop text.
    PageArea sketch = area;
    sketch.bottom -= std::max(points(dpi, 110), footHeight(job, area));
    if (sources.drawSketch && sketch.width() > 0 && sketch.height() > 0) {
        QRect r = sketch.toRect();
        painter.save();
        sources.drawSketch(painter, r);
        painter.restore();
        area.top = std::max(area.top, r.top());
    }
    page.sketchBottom = area.top;

    area.top += points(dpi, 10);
    signatures(job, area, page);
    job.endPage(std::move(page));
    return true;
}

} // namespace printing
} // namespace dalvex::ui
