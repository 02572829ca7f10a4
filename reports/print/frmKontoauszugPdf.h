#pragma once
// "PDF-Ausgabe Buchungen": the bookings as shown, or as an account statement of a value-date period.
#include "shell/global/uPXForm.h"
#include "shell/main/uMainCommands.h"

#include <memory>

class QDateEdit;
class QDateTimeEdit;
class QRadioButton;

namespace px::reports {

class TKontoauszugZeitraum;

class TFormKontoauszugPdf : public shell::TPXForm {
    Q_OBJECT
public:
    TFormKontoauszugPdf(double letzterAuszug, double filterVon, double filterBis, QWidget* parent = nullptr);
    ~TFormKontoauszugPdf() override;
    // The choice after OK.
    shell::TKontoauszugWahl Wahl() const { return m_wahl; }
    QRadioButton* AlsKontoauszug() const { return m_auszug; }
    QDateTimeEdit* DeditVon() const { return m_von; }
    QDateEdit* DEditBis() const { return m_bis; }

private:
    void RbClick();
    void Zeigen();
    void BtnOkClick();
    std::unique_ptr<TKontoauszugZeitraum> m_zeitraum;
    QRadioButton* m_ansicht;
    QRadioButton* m_auszug;
    QDateTimeEdit* m_von;
    QDateEdit* m_bis;
    shell::TKontoauszugWahl m_wahl;
    bool m_zeigt = false;
};

// The dialog for one call; cancelled: ok false, ende 0.
shell::TKontoauszugWahl ExecKontoauszugPdf(int kontoId, double filterVon, double filterBis);

} // namespace px::reports
