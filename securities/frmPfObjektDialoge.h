#pragma once
// The two dialogs of object depots: an object's holding at a date entered or changed
// (TFormPfObjektOrder, "Objekt Bestand editieren, bzw. neu eintragen") and an object created or
// edited (TFormPfNeuesObjekt).
#include "shell/global/uPXForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace px::controls {
class TFloatEdit;
}

namespace px::securities {

class TFormPfObjektOrder : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPfObjektOrder(QWidget* parent = nullptr);
    void InitObjektOrder(int depotId, int objektId, double datum);
    // The chosen entry of the list; an unknown text falls back to the first entry (the user is told).
    void edObjektChange();
    void MengeOderWertGeaendert();
    // Stores and closes; false (the dialog stays open) without an object or when the store failed.
    bool btnOKClick();
    int Ergebnis() const { return m_ergebnis; }
    int ObjektTyp() const { return m_objektTyp; }

    QComboBox* edObjekt = nullptr;
    QPlainTextEdit* memBemerkung = nullptr;
    QDateEdit* dtedDatum = nullptr;
    controls::TFloatEdit *edEinzelPreis = nullptr, *edGesamtbetrag = nullptr, *edAnzahl = nullptr;
    QLabel* lblDepot = nullptr;
    QLineEdit* edDepot = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

private:
    int m_depotId = 0, m_objektId = 0, m_objektTyp = 0, m_ergebnis = -1;
    bool m_setzen = false;
};

class TFormPfNeuesObjekt : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPfNeuesObjekt(QWidget* parent = nullptr);
    // New mode with the type preset, or edit mode for the WPID; false when the object is missing.
    bool InitObjekt(int typOderWpid, bool neu);
    bool btnOKClick();
    void peObjektTypChange();
    void memBemerkungChange();
    int Ergebnis() const { return m_ergebnis; }
    int Typ() const { return m_typ; }

    QLineEdit* edObjekt = nullptr;
    QPlainTextEdit* memBemerkung = nullptr;
    QLabel* lblRest = nullptr;
    QComboBox* peObjektTyp = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

private:
    bool m_neu = true;
    int m_typ = 12, m_ergebnis = -1;
};

// The DOID stored by OK, else -1. With recompute the depot's balance is written either way.
int ExecPfObjektOrder(int depotId, int objektId, bool neuBerechnen, double datum);
// The WPID stored, -1 when cancelled.
int ExecNeuesObjekt(int typ);
int ExecObjektBearbeiten(int wpid);

} // namespace px::securities
