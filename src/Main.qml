import QtQuick
Window { visible: true; title: "Torvel" }
