#pragma once
// The address details page (TFormAdressenDetails, history name "Adressen"): one address with its
// names, postal data, bank connections, online names, flags, tax allowances and comments, the
// bookings that use it, its documents and a chart of the current year; stored with "Übernehmen".
#include "household/addresses/uAdressDetails.h"
#include "shell/global/uPXForm.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace px {
class TVXDataSet;
}
namespace px::controls {
class TOutLookDBGrid;
}

namespace px::household {

class TFormAdressenDetails : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAdressenDetails(QWidget* parent = nullptr);
    ~TFormAdressenDetails() override;

    void ShowPage(int adressId);
    int AdressID() const { return m_adressId; }
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& anchor);
    // "Übernehmen": one request with every valid part; the messages of the invalid parts.
    void ElPopupButtonUebernehmenClick();
    void ElPopupButtonLoeschenClick();
    void cbKontoInhaberClick();
    void ShowGruppe(int gruppe); // 0 bookings, 1 private, 2 business, 3 bank, 4 other, 5 documents
    int Gruppe() const;
    // The web or e-mail field's double click.
    void LinkOeffnen(QLineEdit* feld);
    TAdressFormular Formular() const;

    QWidget* pnlPage = nullptr;
    QLineEdit* dxEditBezeichnung = nullptr;
    QMap<QString, QLineEdit*> Felder; // by the request keys of kDetailTextFelder
    QCheckBox *cbEmpfaenger = nullptr, *cbKontoInhaber = nullptr, *cbPostPriv = nullptr, *cbPostGesch = nullptr;
    QComboBox* cbBankbezeichnung = nullptr;
    QPushButton* ElPopupButtonLoeschen = nullptr;
    QLineEdit* Blz[5] = {};
    QLineEdit* Konto[5] = {};
    QLineEdit* Betraege[4] = {};
    QPlainTextEdit* Memo = nullptr;
    QPushButton* ElPopupButtonUebernehmen = nullptr;
    QStackedWidget* Gruppen = nullptr;
    controls::TOutLookDBGrid* GridBuchungen = nullptr;
    QWidget* FrameDokumente = nullptr;
    QWidget* FrameAuswertung = nullptr;

    // What a link field opens (the desktop by default; tests look at it).
    static std::function<void(const QUrl&)>& UrlOeffnen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Geaendert();
    void LinkAussehen(QLineEdit* feld, bool email);
    void BuchungenLaden();
    int m_adressId = 0;
    bool m_laden = false;
    // A copy of the bookings: the page may outlive the open file.
    std::unique_ptr<TVXDataSet> m_buchungen;
};

TFormAdressenDetails* FormAdressenDetails();

namespace frmAdressenDetails {
QWidget* generateForm();
void destroyForm();
void showForm(int adressId);
} // namespace frmAdressenDetails

} // namespace px::household
