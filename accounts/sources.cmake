# The type lists, the detail frames, the wizard and its data pages, finishing a new account.
list(APPEND ACCOUNTS_SOURCES frames/uKontoTypListen.cpp frames/uKontoHilfe.cpp frames/uKontoFormeln.cpp frames/frmKontoFrames.cpp wizard/uKontoAnlegenAblauf.cpp wizard/uKontoAnlegenAbschluss.cpp wizard/frmKontoAnlegen.cpp)
# The online access pages of the wizard and the account details object.
list(APPEND ACCOUNTS_SOURCES wizard/uUtilKontoDetails.cpp wizard/uOnlineZugang.cpp wizard/frmOnlineSeiten.cpp)
# Account management: the page, its change tracking and saving.
list(APPEND ACCOUNTS_SOURCES manage/uKontoAenderungen.cpp manage/uKontoverwaltungLogik.cpp manage/uKontoSpeichern.cpp manage/frmKontoverwaltung.cpp)
# Editing the financing block a loan account is linked to.
list(APPEND ACCOUNTS_SOURCES manage/uKreditBaustein.cpp)
# The commands of account management and the points centre.
list(APPEND ACCOUNTS_SOURCES commands/uKontoBefehle.cpp commands/uKontoBefehleInstall.cpp points/uPunktecenter.cpp points/frmPunkteKontoBuchungen.cpp)
