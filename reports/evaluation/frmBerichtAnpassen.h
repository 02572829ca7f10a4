#pragma once
// "Bericht anpassen" (TFormAnpassen): edits the display and filter settings of one report row, or
// stores them as a new own evaluation, and hands back the row's filter text.
#include "reports/evaluation/uBerichtAnpassen.h"
#include "shell/global/uPXForm.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace px::controls {
class TNewDateTimePicker;
}

namespace px::reports {

class TFormAnpassen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAnpassen(QWidget* parent = nullptr);

    // Reads the row and sets the dialog up for the caller's arguments; false when the row is missing.
    bool Init(int berichtId, int berichtTyp, int ansicht, int startSeite);
    // OK: saves; stays open with the refusal shown when the report object refuses.
    void OkClick();
    void ResetClick();

    bool Fertig() const { return m_fertig; }
    QString FilterText() const { return m_filter; }
    const TAnpassenModus& Modus() const { return m_modus; }
    // The values the controls hold now.
    TAnpassenWerte Werte() const;

    QTabWidget* Seiten = nullptr;
    QLineEdit* edTitel = nullptr;
    QLabel* lbTitel = nullptr;
    std::array<QRadioButton*, 4> rbForm{};
    QComboBox *cbLegende = nullptr, *cbLegendePos = nullptr, *cbSort = nullptr;
    QDoubleSpinBox* edRestsumme = nullptr;
    QCheckBox *cb3D = nullptr, *cbLinien = nullptr, *cbGestuft = nullptr, *cbMarks = nullptr;
    QSpinBox* edMarks = nullptr;
    QComboBox *cbGruppieren = nullptr, *cbUndDann = nullptr, *cbGesamtverlauf = nullptr, *cbDetail = nullptr;
    QComboBox *cbZeitraum = nullptr, *cbZeitraum2 = nullptr;
    controls::TNewDateTimePicker *dfVon = nullptr, *dfBis = nullptr, *dfVon2 = nullptr, *dfBis2 = nullptr, *dfStichtag = nullptr;
    std::array<QRadioButton*, 2> rbDatum{}, rbDatum2{};
    std::array<QRadioButton*, 4> rbArtKonto{};
    QCheckBox* cbImmerAktuell = nullptr;
    std::array<QRadioButton*, 5> rbBetrag{};
    QDoubleSpinBox *edBetragKleiner = nullptr, *edBetragGleich = nullptr, *edBetragGroesser = nullptr, *edBetragVon = nullptr,
                   *edBetragBis = nullptr;
    std::array<QRadioButton*, 3> rbEinAus{};
    QCheckBox* cbBetragFilterBuchung = nullptr;
    QTreeWidget *lvEmpfaenger = nullptr, *lvKonten = nullptr;
    QCheckBox* cbUnbekannt = nullptr;
    QComboBox* cbBaum = nullptr;
    std::array<QTreeWidget*, 5> lvKategorien{};
    QCheckBox *cbKeine = nullptr, *cbSplit = nullptr, *cbUmbuchung = nullptr;
    std::array<QCheckBox*, 3> cbStandort{};
    QLineEdit *edBuchVon = nullptr, *edBuchBis = nullptr;
    std::array<QCheckBox*, 11> cbArt{};
    QCheckBox* cbMwst = nullptr;
    QDoubleSpinBox* edMwst = nullptr;
    QLineEdit* edFreitext = nullptr;
    std::array<QCheckBox*, 4> cbFreitextTyp{};
    QLineEdit* edBeschreibung = nullptr;
    QPushButton *btnOk = nullptr, *btnAbbrechen = nullptr, *btnReset = nullptr;

private:
    void Aufbauen();
    void LadeListen(int gespeicherterTyp);
    void Laden(const TAnpassenWerte& w);
    void GruppierenGeaendert();
    void UndDannGeaendert();
    void ZeitraumGeaendert(QComboBox* cb, controls::TNewDateTimePicker* von, controls::TNewDateTimePicker* bis);
    void BetragGeaendert();
    void KategorieGeaendert(QTreeWidgetItem* item);
    static QString ListeAus(QTreeWidget* lv);
    static void ListeSetzen(QTreeWidget* lv, const QString& liste);

    int m_berichtId = 0;
    TAnpassenModus m_modus;
    int m_ansicht = 0;
    bool m_fertig = false;
    bool m_laden = false;
    QString m_filter;
};

// Opens the dialog modally; true when it ended with a filter text (OK or "Zurücksetzen"), which then
// lands in filterText. An exception is shown as a warning and leaves filterText alone.
bool ExecBerichtAnpassen(int berichtId, int berichtTyp, int ansicht, int startSeite, QString& filterText);

} // namespace px::reports
