#pragma once
// The import assistant's page of the other home-banking program: the users the kit names, the
// password, the import-from date and what happens to categories. The kit is loaded anew each
// time the page is shown.
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace px::exchange {

class TFrameImportMirondo : public QWidget {
    Q_OBJECT
public:
    explicit TFrameImportMirondo(QWidget* parent = nullptr);

    // Loads the kit of the version and fills the users.
    void Vorbereiten(int version);
    int Version() const { return m_version; }
    int KategorieModus() const;

    QComboBox* cmbMirondoUser = nullptr;
    QLineEdit* dfMirondoKennwort = nullptr;
    QDateEdit* dfMirondoAb = nullptr;
    QRadioButton* rbKategorienKeine = nullptr;
    QRadioButton* rbKategorienHinzufuegen = nullptr;
    QRadioButton* rbKategorienNeu = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int m_version = 0;
};

void Banking4SeiteFuellen(QWidget* seite);
// Fertigstellen on the page: user chosen, log-on, data transfer. False keeps the assistant open.
bool Banking4AusAssistent(QWidget* assistent, int version);

} // namespace px::exchange
