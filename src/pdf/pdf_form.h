#pragma once

// The interactive form of an existing PDF document: its fields in the form's own order, and
// filling text fields by their position in that order. Failures are thrown as PdfError, and so
// is a template the library would take too long or too much memory over (the bounds below).

#include "pdf_error.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace torvel {

struct PdfFormField {
    QString name;  // fully qualified, "person.name" for the field "name" below "person"
    bool text = false;

    bool operator==(const PdfFormField &) const = default;
};

// The form's fields that hold a value, in the order the form lists them: /AcroForm /Fields
// from first to last, a field with child fields replaced by its children in their order.
// Empty when the document has no form. Throws PdfError when the bytes are no readable PDF,
// its pages hold more than 500 annotations, fields are nested more than 100 levels deep (down
// the form's fields or up a field's parents),
// or the streams decoded of the document (while opening it too) expand to more than 16 MiB
// together or one of them would have to be decoded from LZW.
QList<PdfFormField> pdfFormFields(const QByteArray &pdf);

// Sets each text field at a position (counted from 0 in pdfFormFields' order) to its text as the
// standard fonts print it (printableWinAnsi: "Şahin" as "Sahin"), draws the fields' appearances
// with the standard fonts in WinAnsi encoding and flattens the form into the page content: the
// result shows the values and has no form left. A text wider than its widget (less a point on
// either side) is drawn in the largest size that fits, at least 4 points; a size of 0 becomes
// the largest that fits the widget's width and height, at most 12 points. Widths come from the
// font's /Widths, else the standard metrics of Helvetica and Helvetica-Bold; a text in any other
// font keeps its size. Fields not named, and texts that fit, keep their size and value. Streams
// the filling does not change are written as they came, neither decoded nor compressed anew.
// Throws PdfError when the bytes are no readable PDF, a position is not a text field of the
// form, or fields are nested too deep or streams expand too far (as pdfFormFields; the
// appearances drawn anew count too).
QByteArray fillPdfForm(const QByteArray &pdf, const QMap<int, QString> &textByPosition);

}  // namespace torvel
