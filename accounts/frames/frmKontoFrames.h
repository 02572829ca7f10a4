#pragma once
// The account detail frames: one page of fields each, embedded by the account creation wizard and
// account management, shown by account type and access kind. They hold controls and a few display
// and cleanup routines; reading and writing the account is the hosts' job.
#include <QDoubleSpinBox>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace px::accounts {

// An amount or percentage field in the German format, with the currency or "%" behind it.
class TKontoBetragEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TKontoBetragEdit(double min, double max, QWidget* parent = nullptr);
    // The display format of an amount in the currency ("EUR" shows as the euro sign).
    void SetWaehrung(const QString& code);
};

// The frames' shared behaviour: a form of captioned items, the focus colour on entering and
// leaving a field and the help number of the entered field.
class TKontoFrame : public QWidget {
    Q_OBJECT
public:
    explicit TKontoFrame(const QString& name, QWidget* parent = nullptr);
    // The item (caption and field) of a field, shown or hidden together.
    void SetItemVisible(QWidget* field, bool visible);
    bool ItemVisible(QWidget* field) const;
    void SetItemEnabled(QWidget* field, bool enabled);
    QLabel* ItemLabel(QWidget* field) const;

signals:
    // A field took the focus; its help number.
    void Betreten(int helpNummer);
    // A field's value changed.
    void Geaendert();

protected:
    QWidget* AddItem(const QString& caption, QWidget* field, int helpNummer);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QFormLayout* m_form = nullptr;
};

class TFrameKontoDaten : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKontoDaten(QWidget* parent = nullptr);
    void ClearFields();
    void SetDepotModus(bool depot);
    QLineEdit* edLabelBank = nullptr;
    QLineEdit* edKontoNr = nullptr;
    QLineEdit* edKontoName = nullptr;
    QComboBox* cbInhaber1 = nullptr;
    QComboBox* cbInhaber2 = nullptr;
    QComboBox* cbWaehrung = nullptr;
    // The balance an offline money account opens with.
    TKontoBetragEdit* edEroeffnungsSaldo = nullptr;
    // The day it is booked on (bookings of earlier days come before it).
    QDateEdit* deEroeffnungsDatum = nullptr;
};

class TFrameKontoFuehrung : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKontoFuehrung(QWidget* parent = nullptr);
    void ClearFields();
    void SetWaehrung(const QString& code);
    void SetSparModus(bool spar);
    QLineEdit* edZinsKategorie = nullptr;
    QToolButton* btnZinsKategorie = nullptr;
    TKontoBetragEdit *edDispoLimit = nullptr, *edDispoZins = nullptr, *edHabenZins = nullptr, *edSollZins = nullptr,
                     *edKontoFuehrungsGeb = nullptr, *edMwstVorbelegung = nullptr;
    int ZinsKategorieId = 0;
};

class TFrameAnlage : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameAnlage(QWidget* parent = nullptr);
    void ClearFields();
    void SetWaehrung(const QString& code);
    TKontoBetragEdit* edAnlageBetrag = nullptr;
    QLineEdit* edZinsKategorie = nullptr;
    QToolButton* btnZinsKategorie = nullptr;
    TKontoBetragEdit* edHabenZins = nullptr;
    QDateEdit* deVertragsAbschluss = nullptr;
    QSpinBox* edLaufzeit = nullptr;
    QComboBox* cbLaufzeitTyp = nullptr;
    TKontoBetragEdit* edMwstVorbelegung = nullptr;
    int ZinsKategorieId = 0;
};

class TFrameKredit1v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKredit1v2(QWidget* parent = nullptr);
    QComboBox* cbFPlan = nullptr;
    QComboBox* cbKreditId = nullptr;
    QPushButton* btnBausteinBearbeiten = nullptr;
    QRadioButton* rbEroeffnungsSaldo = nullptr;
    QRadioButton* rbHistorischeBuchungen = nullptr;
    QLabel* lblHistorischGrund = nullptr;
    QLineEdit* edKreditZahlungsKat = nullptr;
    QToolButton* btnKreditZahlungsKat = nullptr;
    QCheckBox* cbxKreditAuto = nullptr;
    QLineEdit* edZinsKategorie = nullptr;
    QToolButton* btnZinsKategorie = nullptr;
    // The amount owed a new loan opens with when no plan gives it; hidden unless a host shows it.
    TKontoBetragEdit* edRestschuld = nullptr;
    int ZinsKategorieId = 0;
    int TilgungskategorieId = 0;
};

class TFrameKreditKarte1v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKreditKarte1v2(QWidget* parent = nullptr);
    void ClearFields();
    QLineEdit* edKkKartenNr = nullptr;
    QComboBox* cbKkHerausgeber = nullptr;
    QComboBox* cbGueltigBisMonat = nullptr;
    QComboBox* cbGueltigBisJahr = nullptr;
    QComboBox* cbReferenzkonto = nullptr;
};

class TFrameKreditKarte2v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKreditKarte2v2(QWidget* parent = nullptr);
    void ClearFields();
    void SetWaehrung(const QString& code);
    TKontoBetragEdit *edJahresGeb = nullptr, *edAbhebungsGebBetrag = nullptr, *edAbhebungsGebProz = nullptr, *edAuslandsGebProz = nullptr;
    QComboBox* cbAbrechnungsTag = nullptr;
    QLineEdit* edNotrufNummer = nullptr;
};

class TFrameKleinKreditDaten1v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKleinKreditDaten1v2(QWidget* parent = nullptr);
    void SetWaehrung(const QString& code);
    TKontoBetragEdit* edKreditBetrag = nullptr;
    QDateEdit* deVertragsAbschluss = nullptr;
    QSpinBox* edLaufzeit = nullptr;
    QComboBox* cbLaufzeitTyp = nullptr;
    TKontoBetragEdit *edAnfangsZahlung = nullptr, *edRegelZahlung = nullptr, *edRestZahlung = nullptr;
};

class TFrameKleinKreditDaten2v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKleinKreditDaten2v2(QWidget* parent = nullptr);
    void SetWaehrung(const QString& code);
    TKontoBetragEdit* edGesamtBetrag = nullptr;
    QComboBox* cbReferenzkonto = nullptr;
    QCheckBox* chbxAutoErzeugung = nullptr;
    TKontoBetragEdit* edMwstVorbelegung = nullptr;
};

class TFrameFreistellung : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameFreistellung(QWidget* parent = nullptr);
    void SetWaehrung(const QString& code);
    TKontoBetragEdit* edFreistellung = nullptr;
    QListWidget* lbInhaber = nullptr;
    QTableWidget* sgFs = nullptr;
    TKontoBetragEdit* edSumme = nullptr;
};

class TFrameKontoZusatz : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameKontoZusatz(QWidget* parent = nullptr);
    void ClearFields();
    void SetWaehrung(const QString& code);
    void SetDepotModus(bool depot);
    void SetReferenzModus(bool referenz);
    QPlainTextEdit* memoBeschreibung = nullptr;
    QComboBox* cbVerrechnungsTyp = nullptr;
    QCheckBox* chbxWarnungMax = nullptr;
    TKontoBetragEdit* edWarnungMax = nullptr;
    QCheckBox* chbxWarnungMin = nullptr;
    TKontoBetragEdit* edWarnungMin = nullptr;
};

class TFrameGeldKarte1v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameGeldKarte1v2(QWidget* parent = nullptr);
    void SetLesenVisible(bool sichtbar);
    QLabel* lblText = nullptr;
    QPushButton* btnKartenLeserEinrichtung = nullptr;
    QPushButton* btnGeldkarteLesen = nullptr;
};

class TFrameGeldKarte2v2 : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameGeldKarte2v2(QWidget* parent = nullptr);
    void ClearFields();
    void SetWaehrung(const QString& code);
    QLineEdit *edGeKaNummer = nullptr, *edGeKaIntId = nullptr, *edGeKaBlz = nullptr, *edGeKaGueltigBis = nullptr;
    TKontoBetragEdit *edBetragMax = nullptr, *edBetragAktuell = nullptr, *edAuftragsLimit = nullptr;
    QLineEdit* edGeKaTyp = nullptr;
    QString Waehrung;
};

class TFrameSparplan : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameSparplan(QWidget* parent = nullptr);
    void SetWaehrung(const QString& code);
    QDateEdit* dtStartVertrag = nullptr;
    QSpinBox* edLaufzeit = nullptr;
    QComboBox* cbLaufzeitTyp = nullptr;
    TKontoBetragEdit* edRegelZahlung = nullptr;
    TKontoBetragEdit* edHabenZins = nullptr;
    QLineEdit* edSparplanErgebnis = nullptr;
};

class TFrameUmsatzParameter : public TKontoFrame {
    Q_OBJECT
public:
    explicit TFrameUmsatzParameter(QWidget* parent = nullptr);
    QLineEdit* edMaxZeitraum = nullptr;
    QDateEdit* deLetzteBuchung = nullptr;
    QSpinBox* edUmsatzAnzGrenztag = nullptr;
    QComboBox* cbUmsatzVerfahren = nullptr;
    QComboBox* cbAbgleichGenauigkeit = nullptr;
    QCheckBox* cbUmsSammlerSeparat = nullptr;
};

// Tab, double and single quote typed or pasted into the field become a blank.
void FilterKontoZeichen(QLineEdit* edit);
// An interest or repayment category of tree 1 for the field: the picker preselects the field's
// category; its "Neu" opens the new-category dialog, whose category is taken (none when cancelled).
void WaehleKontoKategorie(QLineEdit* feld, int& kategorieId);

} // namespace px::accounts
