#pragma once
// The DTA export of the online centre: the folder dialog "Ordnerauswahl" in place of the drive
// choice (there is no diskette drive), the export routine over outbox bookings, and the printed
// accompanying note "Datenträger - Begleitzettel", printed only once the file is written.
#include "payments/dtaus/uDTAObject.h"
#include "shell/global/uPXForm.h"

#include <QStringList>

class QLineEdit;
class QPainter;
class QPushButton;
class QSizeF;

namespace px::payments {

class TFormDTA : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormDTA(QWidget* parent = nullptr);
    // The folder chosen (the last one used, else the documents folder, until changed).
    QString Ordner() const;
    void SetOrdner(const QString& ordner);

    QLineEdit* edOrdner = nullptr;
    QPushButton* BtnDurchsuchen = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnDurchsuchenClick();
    void BtnOKClick();
};

// The writer filled from the bookings of one own account: 0, or the code of the first refusal with
// its text in fehler (nothing is written then).
int BaueDTA(TDTAObject& writer, const QStringList& buchungIds, int kontoId, bool lastschrift, QString& fehler);

// Writes the bookings' DTA file: the folder from the dialog (ordner empty) or the one given; asks
// before replacing a file there; prints the accompanying note after a successful write. 0 written,
// 1 cancelled, anything else failed (a refusal or a failed write is told to the user with its reason).
int ExportDTA(const QStringList& buchungIds, int kontoId, bool lastschrift, QWidget* parent = nullptr,
              const QString& ordner = QString());

// The accompanying note on a page of the size (points), as the export prints it.
void MaleBegleitzettel(const TDTAObject& writer, QPainter& p, const QSizeF& seite);

} // namespace px::payments
