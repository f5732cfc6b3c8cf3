import QtQuick
import QtQuick.Dialogs
import Corvanel

// Picks a subtitle file for a request of QmlDialogs; answers it once, with the
// file's URL or with none.
FileDialog {
    id: dialog

    property int requestId: 0
    property bool answered: true

    objectName: "subtitleFileDialog"
    title: qsTr("Select Subtitle File")
    nameFilters: [qsTr("Subtitle files (*.srt *.vtt *.ass *.ssa *.sub *.sbv)"), qsTr("All files (*)")]

    // Shows a new request, browsing from `folder`; one still open is answered first.
    function ask(id, folder) {
        report("")
        requestId = id
        answered = false
        currentFolder = folder
        open()
    }
    function report(url) {
        if (answered)
            return
        answered = true
        QmlDialogs.answerText(requestId, url)
    }

    onAccepted: report(String(dialog.selectedFile))
    onRejected: report("")
}
