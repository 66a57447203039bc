// Makes template_personal_certificate.pdf, the fillable employer certificate the development
// server serves under assets/. Run at development time only; the generated file is committed:
//   cd /tmp && npm install pdf-lib && NODE_PATH=/tmp/node_modules node make_certificate_template.js
//
// One A4 page with seven text fields, listed by the form in this order: date of issue, person,
// date the service began, time it began, time it ended, place, date of issue beside the
// signature. They are created in another order, so the order of their objects is not the form's.
const fs = require('fs');
const path = require('path');
const { PDFDocument, PDFName, PDFString, StandardFonts, rgb } = require('pdf-lib');

(async () => {
    const doc = await PDFDocument.create();
    doc.setTitle('Arbeitgeberbescheinigung');
    const page = doc.addPage([595.28, 841.89]);
    const regular = await doc.embedFont(StandardFonts.Helvetica);
    const bold = await doc.embedFont(StandardFonts.HelveticaBold);
    const text = (value, x, y, size = 11, font = regular) => page.drawText(value, { x, y, size, font, color: rgb(0, 0, 0) });

    text('Freiwillige Feuerwehr Altenbrück', 60, 780, 10);
    text('Der Wehrleiter · Rathausplatz 1 · 29451 Altenbrück', 60, 766, 8);
    text('Arbeitgeberbescheinigung', 60, 700, 18, bold);
    text('Datum:', 380, 740);
    text('Hiermit wird bestätigt, dass', 60, 650);
    text('am', 60, 610);
    text('von', 230, 610);
    text('bis', 370, 610);
    text('an einem Einsatz der Freiwilligen Feuerwehr in', 60, 570);
    text('teilgenommen hat. Für die Dauer des Einsatzes war die Einsatzkraft nach den Vorschriften', 60, 530, 10);
    text('des Brandschutzgesetzes von der Arbeitsleistung freigestellt.', 60, 516, 10);
    text('Altenbrück, den', 60, 430);
    page.drawLine({ start: { x: 330, y: 428 }, end: { x: 535, y: 428 }, thickness: 0.8 });
    text('Unterschrift Wehrleitung', 380, 414, 8);

    const form = doc.getForm();
    const field = (name, x, y, width) => {
        const created = form.createTextField(name);
        created.addToPage(page, { x, y: y - 4, width, height: 18, borderWidth: 0 });
        return created;
    };
    // Created out of the form's order on purpose.
    const ort = field('einsatzort', 60, 548, 260);
    const bis = field('bis_uhrzeit', 390, 606, 80);
    const person = field('name', 60, 628, 300);
    const datum = field('ausstellungsdatum', 420, 736, 110);
    const von = field('von_uhrzeit', 255, 606, 80);
    const tag = field('einsatztag', 85, 606, 110);
    const unterschrift = field('datum_unterschrift', 150, 426, 110);

    const acroForm = form.acroForm.dict;
    const fields = acroForm.lookup(PDFName.of('Fields'));
    while (fields.size() > 0) fields.remove(0);
    [datum, person, tag, von, bis, ort, unterschrift].forEach((f) => fields.push(f.acroField.ref));

    // Shared resources: /Helv, a standard Helvetica without /Encoding, as office programs write it.
    const helv = doc.context.register(doc.context.obj({ Type: 'Font', Subtype: 'Type1', BaseFont: 'Helvetica' }));
    acroForm.set(PDFName.of('DR'), doc.context.obj({ Font: { Helv: helv } }));
    acroForm.set(PDFName.of('DA'), PDFString.of('/Helv 0 Tf 0 g'));
    for (const f of [datum, person, tag, von, bis, ort, unterschrift]) f.acroField.setDefaultAppearance('/Helv 11 Tf 0 g');

    const bytes = await doc.save({ useObjectStreams: false, updateFieldAppearances: false });
    fs.writeFileSync(path.join(__dirname, 'template_personal_certificate.pdf'), bytes);
})();
