// Makes form.pdf, the fillable form of the PDF layer's tests. Run at development time only; the
// generated file is committed:
//   cd /tmp && npm install pdf-lib && NODE_PATH=/tmp/node_modules node make_form_fixture.js
//
// One A4 page whose form lists, in this order: "datum" (text, filled with "01.01.2000"),
// "person.name" (a text field below the field "person"), "ort" (text) and "bestaetigt" (check
// box). The fields are created in another order, so the order of their objects is not the
// form's order. The text fields draw with the form's shared font /Helv, a standard Helvetica
// that names no encoding, as in forms made by office programs.
const fs = require('fs');
const path = require('path');
const { PDFDocument, PDFName, PDFString, StandardFonts } = require('pdf-lib');

(async () => {
    const doc = await PDFDocument.create();
    doc.setTitle('Formular');
    const page = doc.addPage([595.28, 841.89]);
    const font = await doc.embedFont(StandardFonts.Helvetica);
    page.drawText('Bescheinigung', { x: 50, y: 780, size: 16, font });
    const form = doc.getForm();

    const ort = form.createTextField('ort');
    ort.addToPage(page, { x: 150, y: 600, width: 300, height: 20 });
    const check = form.createCheckBox('bestaetigt');
    check.addToPage(page, { x: 150, y: 560, width: 15, height: 15 });
    const name = form.createTextField('person.name');
    name.addToPage(page, { x: 150, y: 680, width: 300, height: 20 });
    const datum = form.createTextField('datum');
    datum.setText('01.01.2000');
    datum.addToPage(page, { x: 150, y: 720, width: 150, height: 20 });

    // The form's order: datum, person (with name), ort, bestaetigt.
    const acroForm = form.acroForm.dict;
    const fields = acroForm.lookup(PDFName.of('Fields'));
    const refs = [datum, name, ort, check].map((field) => {
        let node = field.acroField;
        while (node.getParent()) node = node.getParent();
        return node.ref;
    });
    while (fields.size() > 0) fields.remove(0);
    refs.forEach((ref) => fields.push(ref));

    // Shared resources: /Helv without /Encoding; every text field draws with it.
    const helv = doc.context.register(doc.context.obj({ Type: 'Font', Subtype: 'Type1', BaseFont: 'Helvetica' }));
    acroForm.set(PDFName.of('DR'), doc.context.obj({ Font: { Helv: helv } }));
    acroForm.set(PDFName.of('DA'), PDFString.of('/Helv 0 Tf 0 g'));
    for (const field of [datum, name, ort]) field.acroField.setDefaultAppearance('/Helv 10 Tf 0 g');

    const bytes = await doc.save({ useObjectStreams: false, updateFieldAppearances: false });
    fs.writeFileSync(path.join(__dirname, 'form.pdf'), bytes);
})();
