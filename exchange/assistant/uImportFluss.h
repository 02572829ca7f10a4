#pragma once
// The import assistant's page flow without widgets: the sources in their order, the page a source
// leads to, where Fertigstellen applies and which importer runs. The assistant and its tests read it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace px::exchange {

namespace QuelleID {
constexpr int Boerse = 2, MSMoney = 3, Quicken = 4, CSV = 5, WebCopy = 6, StarMoney = 7, Outlook = 8, Mirondo4 = 9, Mirondo5 = 10,
              ModernCash = 11, Archiv = 12, DTA = 13, QIF = 14, EMailZV = 15;
}

struct TDatenquelle {
    int id = 0;
    QString name, beschreibung;
    int enabled = 1;
};

// Importers of other issues, filled by their owners; an empty one is listed and says plainly that
// it is not there.
struct TImportQuellen {
    // The contacts of the desktop mail program (page "TabImportOutlook").
    std::function<bool(QWidget* parent)> Kontakte;
    // Whether a contacts source is there (the row is grey otherwise), and the controls of its page.
    std::function<bool()> KontakteVerfuegbar;
    std::function<void(QWidget* seite)> KontakteSeite;
    // The controls of the other home-banking program's page (user, password, start date, categories).
    std::function<void(QWidget* seite)> Banking4Seite;
    // The other home-banking program, version 4 or 5.
    std::function<bool(QWidget* parent, int version)> Banking4;
    std::function<bool(QWidget* parent, const QString& ordner)> ModernCash;
    std::function<bool(QWidget* parent, const QString& datei)> Archiv;
    // A DTAUS file into an account, with its summary and confirmation; the account is created
    // under kontoname when the file's account is not there.
    std::function<bool(QWidget* parent, const QString& datei, const QString& kontoname)> DTA;
    // The depots of the stock program.
    std::function<bool(QWidget* parent, const QString& kennwort)> Boerse;
};
TImportQuellen& ImportQuellen();

// The sources in their order; the archive read-back only once its importer is there.
QList<TDatenquelle> Datenquellen(bool mailProgrammInstalliert);

// Page names ("TabImportQIF", ...).
QString StartSeite(int kind);
// The page Weiter leads to from a page for the source; empty when there is none.
QString NaechsteSeite(const QString& seite, int quelle);
// Fertigstellen applies on every page but the source page, the three instruction pages and the
// CSV and web-copy pages.
bool IstFertigSeite(const QString& seite);
// The importer Fertigstellen runs: "QIF", "Tabelle", "Zahlungsvorlage" or the name of an importer
// of TImportQuellen ("Kontakte", "Banking4", ...); empty for none.
QString ImporterVon(int quelle);
// The message for a source whose importer is not in this build; empty when it is there.
QString NichtVorhanden(int quelle);

} // namespace px::exchange
