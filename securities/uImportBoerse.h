#pragma once
// The import from the stock-portfolio program: its depots become asset accounts with their
// transactions, securities and quotes. Existing depots are refreshed (transactions already stored
// are skipped); the import assistant creates new ones.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace px::platform {
class IStockProgram;
}

namespace px::securities {

struct tDepotInfo {
    int DepotID = 0, KontoElementID = 0, InhaberElementID = 0;
    QString Name, Inhaber;
    QStringList Texte; // of the account element: bank code third, second code fourth, currency fifth
    double Werte[3] = {0, 0, 0};
};

class TImportBoerse {
public:
    // Connects and logs in with the password when the program asks for one; ok false when the
    // program was not found (the user is told).
    TImportBoerse(const QString& passwort, bool& ok);
    const std::vector<tDepotInfo>& GetDepotListe();
    bool ImportDepot(int depotId, bool bestehendeAktualisieren, int& fehlerAnzahl, QString& fehlerNamen);
    int ImportWertpapier(int wertpapierId);
    void ImportKurse(int depotId);
    // The header sent with depot values and quotes.
    QString Kopf() const;

    double Bewertungsdatum;
    bool KurseImportieren = true, WechselkurseSpeichern = false;
    int FortschrittMax = 0;
    // Polls of the program's state while waiting for it to be ready.
    static constexpr int kMaxZustandsAbfragen = 200;

private:
    bool Verbinden(bool aeltere, const QString& passwort);
    platform::IStockProgram* m_programm = nullptr;
    bool m_aeltere = false;
    std::vector<tDepotInfo> m_depots;
};

int WandleOrderTyp(int typ);
QString WandleWaehrung(const QString& code);
// A leading "#" goes; codes are kept whole otherwise (an ISIN starts with letters by nature).
QString WandleCode(const QString& code);
// "DDMMYYYY" gets its dots; a text that is no date gives now.
double KursDatum(const QString& text);
bool IsBoerseInstalliert();
// Refreshes the listed asset accounts from the depots of the same name.
void ImportBoerseDepots(const QList<int>& kontoIds);
// The import assistant's source: every depot of the program as a new asset account; false when the
// program was not found or no depot could be created.
bool ImportBoerseNeu(const QString& kennwort);
// The depot update of a page or the account list: the import, or the notice that the program is missing.
void UpdateDepotAusBoerse(int kontoId);
// The depots the account chooser returned: the import at once, or the notice that the program is missing.
void ImportBoerseGewaehlt(const QList<int>& kontoIds);

} // namespace px::securities
