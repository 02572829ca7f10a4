#pragma once
// The export object every page writes its PDF through: text blocks, memos and string lists, string
// grids and data grids by their column codes, charts as vectors, images and HTML panels. Pages are
// laid out first and painted when the document ends, so the page header, page numbers and the
// contents page never need a written page opened again.
#include "shell/pdf/PdfExport.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QPainter;
class QPicture;

namespace px::reports {

struct TPdfAbsatz;

// One exported column of a data grid: the model column, its width in points and its caption.
struct TPdfSpalte {
    int spalte = 0;
    int breite = 60;
    QString titel;
    bool kontostand = false; // the balance column of the accounts list
};

class TObjExportToPDF : public shell::TObjExportToPDF {
public:
    TObjExportToPDF();
    ~TObjExportToPDF() override;

    double LinkerRand = 40, RechterRand = 40, ObererRand = 65, UntererRand = 30;
    bool KopfWiederholen = true; // the header row of a data grid again after each page break
    bool RahmenLinien = true;
    QColor KopfFarbe = Qt::white;
    QString Autor = QStringLiteral("Pennox");

    bool Open(const QString& fileName) override;
    void AddHeading(const QString& text) override;
    void AddText(const QString& text) override;
    void AddTextSized(const QString& text, int size) override;
    void AddTable(const QStringList& header, const QList<QStringList>& rows) override;
    void AddPicture(const QImage& bild, const QString& caption = {}) override;
    bool AddControl(QObject* control, const QString& layoutOderUeberschrift = {}, const QString& ueberschrift = {}) override;
    void AddStrings(const QStringList& zeilen, const QString& ueberschrift = {}) override;
    void Close() override;
    bool IsOpen() const override { return m_offen; }
    QString FileName() const override { return m_datei; }
    QString LastError() const override { return m_fehler; }

    // The kinds AddControl dispatches to.
    void AddMemo(const QString& text, const QString& ueberschrift = {});
    void AddHtmlPanel(const QString& html, const QString& ueberschrift = {});
    // Recorded as vectors; size in points.
    void AddChartPicture(const QPicture& bild, QSizeF groesse, const QString& ueberschrift = {});
    void AddImage(const QImage& bild, const QString& ueberschrift = {});
    // Row 0 is the title row; widths and the default row height in points.
    void AddStringGrid(const QList<QStringList>& zellen, const QList<int>& breiten, int zeilenHoehe, const QString& ueberschrift = {});
    // Every row of the model in the given columns, written by the layout codes.
    void AddDbGrid(const QAbstractItemModel& model, const QList<TPdfSpalte>& spalten, const QString& layout, int zeilenHoehe,
                   const QString& ueberschrift = {});

    int SeitenZahl() const { return int(m_seiten.size()); }

private:
    using TOp = std::function<void(QPainter&)>;
    struct TSeite {
        QSizeF groesse;
        std::vector<TOp> ops;
    };
    TSeite& Seite() { return m_seiten.back(); }
    double W() const { return m_seiten.back().groesse.width(); }
    double H() const { return m_seiten.back().groesse.height(); }
    double Unten() const { return H() - UntererRand; }
    void NeueSeite();
    void Verbreitern(double breite);
    void Ueberschrift(const QString& text, double groesse);
    void Absaetze(const QList<TPdfAbsatz>& absaetze, double groesse);
    void Inhalt(const QString& ueberschrift);
    // Space above an element, a page break when it does not fit, its heading (with the contents only).
    void Element(double abstand, double hoehe, const QString& ueberschrift);
    void Malen(TOp op) { Seite().ops.push_back(std::move(op)); }

    std::vector<TSeite> m_seiten;
    struct TInhalt {
        QString text;
        int seite = 1;
        double y = 0; // the heading's top on its page
    };
    QList<TInhalt> m_inhalt;
    double m_y = 0; // from the top of the current page
    bool m_offen = false;
    QString m_datei;
    QString m_fehler;
};

// Registers the export object as the one the shell's PDF driver creates.
void InstallPdfExport();

} // namespace px::reports
