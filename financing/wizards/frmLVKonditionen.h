#pragma once
// "Tarife für Versicherungsdarlehen": the insurance-backed loan offers of the conditions file.
#include "financing/wizards/uLVTarif.h"
#include "shell/global/uPXForm.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;

namespace px {

// "&Übernehmen" copies the chosen offer into the block and returns QDialog::Accepted; cancel and
// an empty list return QDialog::Rejected and leave the block as it was.
int ExecLVKonditionen(TKreditLebenObject& block, QWidget* parent = nullptr);

class TLVKonditionen : public shell::TPXForm {
    Q_OBJECT
public:
    TLVKonditionen(data::financing::TFinanzDb& db, TKreditLebenObject& block, QWidget* parent = nullptr);
    // 0, 1, 2 = 5, 10, 15 years.
    void OeffneTarife(int periode);
    const std::vector<TLVTarif>& Tarife() const { return m_modell->Tarife(); }
    const TLVTarif* Aktuell() const;
    void UebernehmeTarif();

    QButtonGroup* RGZinsBindung = nullptr;
    QTableView* OutLookDBGrid1 = nullptr;
    QLabel* LbTel = nullptr;
    QLabel* LbFax = nullptr;
    QLabel* LbEMail = nullptr;
    QLabel* LbInternet = nullptr;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnDetails = nullptr;

private:
    void zeigeKontakt();
    data::financing::TFinanzDb& m_db;
    TKreditLebenObject& m_block;
    TLVTarifModell* m_modell = nullptr;
};

} // namespace px
