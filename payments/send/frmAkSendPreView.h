#pragma once
// "Aktive Aufträge": the transaction protocol before a send run; the run goes on with "&Weiter".
#include "payments/send/uSendeVorschau.h"
#include "shell/global/uPXForm.h"

class QTextEdit;
class QPushButton;

namespace px::payments {

class TFormAkSendPreView : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAkSendPreView(QWidget* parent = nullptr);
    ~TFormAkSendPreView() override;

    void SetAuftraege(const QList<TSendeAuftrag>& jobs);
    QTextEdit* Feld() const { return m_feld; }
    const TSendeVorschau& Vorschau() const { return *m_vorschau; }
    // Writes the protocol as RTF; false when the file cannot be written.
    bool SpeichereRtf(const QString& datei) const;
    // The plain text into a PDF through the program's export (its dialog picks the file).
    bool ErstellePdf() const;

private:
    void Speichern();

    std::unique_ptr<TSendeVorschau> m_vorschau;
    QTextEdit* m_feld;
};

// Shows the preview of the jobs modally; true when the user went on.
bool ZeigeSendeVorschau(const QList<TSendeAuftrag>& jobs);

} // namespace px::payments
