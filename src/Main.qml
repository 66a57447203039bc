import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// The window. It alone owns the page stack and the dialogs; it carries out what the UI port
// asks for and reports back when a dialog, sheet or page has finished. It starts empty: the
// start page comes once the first frame is on the screen, and the kinds of dialog, the loading
// overlay and the notes are made when first asked for, so start-up does not grow with them.
ApplicationWindow {
    id: window

    // Pages pushed with an awaited result, by their id at the UI port.
    property var pendingPages: new Map()
    // The dialog components made so far, by file.
    property var components: ({})

    // The component of a QML file of this module ("ui/MyAlertDialog.qml"), made on first use.
    function component(file) {
        if (!(file in components))
            components[file] = Qt.createComponent(Qt.resolvedUrl(file))
        return components[file]
    }

    visible: true
    width: Platform.desktop ? 1100 : Screen.width
    height: Platform.desktop ? 760 : Screen.height
    minimumWidth: 360
    minimumHeight: 480
    title: "Torvel"
    color: "white"
    Material.theme: Material.Light
    Material.primary: ProjectTheme.red
    Material.accent: ProjectTheme.red

    function finishPage(item, result) {
        if (!window.pendingPages.has(item))
            return
        const id = window.pendingPages.get(item)
        window.pendingPages.delete(item)
        Ui.finish(id, result)
    }

    function popPage(result) {
        if (stack.depth < 2)
            return
        const item = stack.currentItem
        stack.pop()
        finishPage(item, result)
    }

    // The page in front and the one below it close in one step, each without a result; the
    // first page stays.
    function popPageAndBelow() {
        if (stack.depth < 3) {
            popPage(undefined)
            return
        }
        const closing = [stack.currentItem, stack.get(stack.depth - 2)]
        stack.pop(stack.get(stack.depth - 3))
        for (const item of closing)
            finishPage(item, undefined)
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        focus: true
        Keys.onBackPressed: event => { event.accepted = stack.depth > 1; window.popPage(undefined) }
        Keys.onEscapePressed: event => { event.accepted = stack.depth > 1; window.popPage(undefined) }
    }

    // Made when the overlay is first shown, then kept.
    Loader {
        active: Ui.loadingShown || item !== null
        sourceComponent: LoadingOverlay {
            shown: Ui.loadingShown
            text: Ui.loadingText
        }
    }

    // Made for the first note, then kept.
    Loader {
        id: toast
        active: false
        sourceComponent: Toast {}
    }

    // A chooser for one or more files; its answer, the chosen files or none, goes to the port.
    function chooseFiles(id, properties) {
        const dialog = window.component("ui/FilesDialog.qml").createObject(window, Object.assign({ parentWindow: window }, properties))
        dialog.accepted.connect(() => { Ui.filesChosen(id, dialog.selectedFiles); dialog.destroy() })
        dialog.rejected.connect(() => { Ui.filesChosen(id, []); dialog.destroy() })
        dialog.open()
    }

    Connections {
        target: Ui

        function onToastRequested(kind, text) {
            toast.active = true
            const notes = toast.item as Toast
            notes.show(kind, text)
        }

        function onAlertRequested(id, title, message, dismissible) {
            const dialog = window.component("ui/MyAlertDialog.qml").createObject(window.contentItem, { title: title, message: message, dismissible: dismissible })
            dialog.finished.connect(() => { Ui.finish(id); dialog.destroy() })
            dialog.open()
        }

        function onConfirmRequested(id, title, message, cancelLabel, confirmLabel) {
            const dialog = window.component("ui/ConfirmDialog.qml").createObject(window.contentItem, {
                title: title, message: message, cancelLabel: cancelLabel, confirmLabel: confirmLabel })
            dialog.confirmed.connect(() => Ui.confirmFinished(id, true))
            dialog.finished.connect(() => { Ui.confirmFinished(id, false); dialog.destroy() })
            dialog.open()
        }

        function onSheetRequested(id, content, sheetArguments) {
            const sheet = window.component("ui/BottomSheet.qml").createObject(window.contentItem, {
                sheet: Qt.createComponent(content), sheetArgs: sheetArguments })
            sheet.finished.connect(result => { Ui.finish(id, result); sheet.destroy() })
            sheet.open()
        }

        function onPushRequested(id, view, pageArguments) {
            // StackView takes a page's address as text, not as url value.
            const item = stack.push(view.toString(), { arguments: pageArguments })
            if (item)
                window.pendingPages.set(item, id)
            else
                Ui.finish(id)
        }

        function onReplaceRequested(view, pageArguments) {
            const previous = stack.currentItem
            stack.replace(view.toString(), { arguments: pageArguments })
            window.finishPage(previous, undefined)
        }

        function onPopRequested(result) {
            window.popPage(result)
        }

        function onPopPageAndBelowRequested() {
            window.popPageAndBelow()
        }

        function onFilesRequested(id, homeFolder) {
            window.chooseFiles(id, { title: "Dateien auswählen", currentFolder: homeFolder })
        }

        function onImagesRequested(id, picturesFolder) {
            window.chooseFiles(id, {
                title: "Bilder auswählen",
                currentFolder: picturesFolder,
                nameFilters: ["Bilder (*.jpg *.jpeg *.png *.gif *.JPG *.JPEG *.PNG *.GIF)"] })
        }
    }
}
