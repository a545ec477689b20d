// The print command and the job of reports it runs; the pages themselves are drawn in the files beside this
// one, a file to each kind of page.
#include "printing/report_printer.h"

#include "printing/print_job.h"
#include "window/prompts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace dalvex::ui {
namespace {

bool askPrinter(QPrinter& printer, QWidget* parent) {
    // Without a printer the print dialog has nothing to offer (on Windows it does not even open): a PDF file
    // instead, when the user wants one.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (!prompts().choose(parent, QStringLiteral("Принтер не установлен. Сохранить отчёты в файл PDF?"),
                              QStringLiteral("Печать"), QStringLiteral("Сохранить PDF"),
                              QStringLiteral("Отмена")))
            return false;
        const QString path = prompts().savePath(parent, QStringLiteral("Файлы PDF (*.pdf)"),
                                                QStringLiteral("pdf"), printer.docName());
        if (path.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
#ifdef Q_OS_WIN
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
#else
    // Elsewhere printing to a file is how a PDF is made.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
#endif
    return dialog.exec() == QDialog::Accepted;
}

bool runJob(printing::PrintJob& job, ReportChoice choice) {
    bool ok = !choice.order || printing::printOrderPage(job);
    if (ok && choice.price) ok = printing::printTableReport(job, Report::Price);
    if (ok && choice.profiles) ok = printing::printTableReport(job, Report::Profiles);
    if (ok && choice.assembly) ok = printing::printTableReport(job, Report::Assembly);
    if (ok && choice.cutting) ok = printing::printCutPlanReport(job);
    if (ok && choice.sheets) ok = printing::printSheetPlanReport(job);
    return ok;
}

} // namespace

QString printStatusMessage(PrintStatus status) {
    switch (status) {
    case PrintStatus::Ok:
        return {};
    case PrintStatus::StartDocFailed:
        return QStringLiteral("Ошибка печати. (StartDoc == -1)");
    case PrintStatus::StartPageFailed:
        return QStringLiteral("Ошибка печати. (StartPage <= 0)");
    case PrintStatus::EndDocFailed:
        return QStringLiteral("Ошибка печати. (EndDoc == 0)");
    }
    return {};
}

PrintStatus printReportsOn(QPagedPaintDevice& device, const ReportSources& sources, ReportChoice choice,
                           PrintLog* log) {
    QPainter painter;
    if (!painter.begin(&device)) return PrintStatus::StartDocFailed;
    printing::PrintJob job(device, painter, sources, log);
    const bool ok = runJob(job, choice);
    if (!ok) {
        // The pages so far are not sent anywhere.
        if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
        painter.end();
        return PrintStatus::StartPageFailed;
    }
    return painter.end() ? PrintStatus::Ok : PrintStatus::EndDocFailed;
}

PrintDialogPrompt& printDialogPrompt() {
    static PrintDialogPrompt prompt = askPrinter;
    return prompt;
}

void printReports(QWidget* parent, const ReportSources& sources, ReportChoice choice, PrintLog* log) {
    if (!choice.any()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Рассчет дверей"));
    if (!printDialogPrompt()(printer, parent)) return;
    const PrintStatus status = printReportsOn(printer, sources, choice, log);
    if (status == PrintStatus::Ok) return;
    QString title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty()) title = QStringLiteral("dalvex");
    prompts().error(parent, printStatusMessage(status), title);
}

} // namespace dalvex::ui
