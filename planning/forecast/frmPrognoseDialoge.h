#pragma once
// The forecast page's two dialogs: the accounts of its chosen set ("Spezielle Auswahl"), kept in each
// account's Anzeigen flag, and the end date of "Beliebiges Datum".
#include "shell/global/uPXForm.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace px::planning {

class TFormPrognoseKontenauswahl : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPrognoseKontenauswahl(QWidget* parent = nullptr);
    // Toggles the row's flag (a click on the row does the same).
    void Umschalten(int zeile);
    bool Angezeigt(int zeile) const;
    int KontoID(int zeile) const;
    int Zeilen() const { return int(m_konten.size()); }
    // Writes the flags of the accounts still there and closes with Ok.
    void Speichern();

    QTableWidget* dbGridListeKonten = nullptr;
    QCheckBox* cbAnzeigen = nullptr;
    QLabel* LabelKontoname = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* TransparentButton1 = nullptr;

private:
    struct Konto {
        int id = 0, typ = 0;
        QString name;
        bool anzeige = false;
    };
    void ShowKonto();
    void ZeileZeigen(int zeile);
    std::vector<Konto> m_konten;
};

class TformInputDatum : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TformInputDatum(QWidget* parent = nullptr);
    void SetDatum(double tag);
    // The typed day; today when the text is no date.
    double Datum() const;

    QLineEdit* DateZukunft = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace px::planning
