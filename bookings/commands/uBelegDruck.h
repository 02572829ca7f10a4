#pragma once
// Printing and export of the booking centre: the receipt form with its fields filled from a booking
// (one filler for the centre's "Komfortausdruck" and the online receipts' "Belegausdruck"), the
// statement print of the list as shown, and the list's spreadsheet and HTML files.
#include "shell/main/uMainCommands.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace px::controls {
class TNewCustomGrid;
}

namespace px::bookings {

// The receipt's kind text by Art; empty for kinds it has none for.
QString BelegArtText(int art);

struct TBelegSplitZeile {
    QString beschreibung, kategorie, steuer;
    double betrag = 0, mwst = 0;
};
// The receipt's fields by their layout names (QRLabel27 the title, LabelBetragEUR, ...).
struct TBelegFelder {
    QMap<QString, QString> feld;
    bool splitt = false;
    QString splitKategorieCaption; // the name of tree 1
    QList<TBelegSplitZeile> teile;
};
// Fills the receipt of a booking; false when it does not exist.
bool BelegFuellen(int buchungId, const QString& titel, TBelegFelder& felder);
// Draws the receipt on the painter's page.
void BelegZeichnen(const TBelegFelder& felder, QPainter& p, int breite);

// One receipt per booking, one a page, through the print window with its preview; a cancel prints
// none. The count printed.
int BelegeDrucken(const QList<int>& ids, const QString& titel);

// The statement print's title: with an account "Kontoauszug vom: " + today and the account's lines,
// for a view of all accounts "Kontoauszug: " + the view's title.
QString KontoauszugTitel(int kontoId, const QString& berichtTitel);
// The list as shown (visible columns, their captions and texts) under the title, taken when made,
// page by page.
class TListenDruck : public shell::TDruckBericht {
public:
    TListenDruck(const controls::TNewCustomGrid& grid, const QString& titel);
    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& p, int seite, const QSizeF& groesse) override;

private:
    static constexpr double kZeile = 13;
    int KopfHoehe() const;
    int ProSeite(const QSizeF& g) const;
    struct TZeile {
        QStringList texte;
        QList<Qt::Alignment> ausrichtung;
    };
    QString m_titel;
    QStringList m_kopf;
    QList<int> m_breiten;
    QList<TZeile> m_zeilen;
};
// The print through the print window with its preview; false when cancelled.
bool ListeDruckenMitDialog(const controls::TNewCustomGrid& grid, const QString& titel);

// The list into a spreadsheet or HTML file: asks for the file, writes it beside the target and renames
// it over it once complete, and opens it (hooks replace the file dialog and the viewer).
struct TListenExportHooks {
    std::function<QString(bool html)> AskFile;
    std::function<void(const QString&)> Open;
};
TListenExportHooks& ListenExportHooks();
void ListeExportierenMitDialog(controls::TNewCustomGrid& grid, bool html);

// The rows of a statement PDF: the bookings in the given order with the list's columns (caption and
// field of Buchung); amounts with two decimals, dates as days.
void KontoauszugPdfTabelle(const QList<QPair<QString, QString>>& spalten, const QList<int>& buchungIds, QStringList& kopf,
                           QList<QStringList>& zeilen);

// The statement PDF: the reports' dialog chooses the bookings (with the list's WHERE text), the PDF
// export writes them under "Buchungen"; a statement's end date is kept for the next one. False when
// cancelled or without rows (then "Keine Daten für PDF-Export vorhanden" is shown).
bool KontoauszugPdf(int kontoId, double filterVon, double filterBis, const QList<int>& angezeigt, const QList<QPair<QString, QString>>& spalten);

} // namespace px::bookings
