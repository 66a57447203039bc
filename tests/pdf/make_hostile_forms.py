#!/usr/bin/env python3
# Makes the hostile form templates of the PDF layer's tests, written object by object. Run at
# development time only; the generated files are committed:
#   python3 make_hostile_forms.py
#
# deep_form.pdf         one field whose only child has one child, and so on, 35,000 levels down
#                       to one text field with its widget; the levels are packed into an object
#                       stream (a cross-reference stream finds them).
# deep_parents_form.pdf the form lists that text field itself, below 35,000 levels of parents.
# nested_form.pdf       the text field 100 levels down: as deep as a form may go.
# compressed_form.pdf   seven text fields, as a certificate template has them, and a page whose
#                       second content stream is 4 GiB of blanks, Flate-compressed three times over.
# compressed_ap_form.pdf the same seven fields; the first field's appearance stream is those 4 GiB.
# slow_form.pdf         the same seven fields; the first field's appearance stream is 8 MiB of
#                       blanks: a template that takes a while to fill, and is filled.
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROW = 64


def deflated_blanks(size, times):
    packer = zlib.compressobj(9)
    chunk = b' ' * (1 << 20)
    data = b''.join(packer.compress(chunk) for _ in range(size // len(chunk))) + packer.flush()
    for _ in range(times - 1):
        data = zlib.compress(data, 9)
    return data


def stream(dictionary, data):
    return b'<<%s/Length %d>>stream\n%s\nendstream' % (dictionary, len(data), data)


def png_up(data, columns):
    """The PNG "Up" predictor (/Predictor 12): each row as its difference from the row above."""
    rows = [data[i:i + columns] for i in range(0, len(data), columns)]
    previous, out = bytes(columns), bytearray()
    for row in rows:
        out += b'\x02' + bytes((a - b) & 0xff for a, b in zip(row, previous))
        previous = row
    return bytes(out)


def write(name, objects, packed=()):
    """objects: {number: bytes}; the numbers in `packed` go into one object stream, each entry of
    its index and each object in a row of ROW bytes, so that the predictor leaves little but the
    counting digits to compress, and compressed twice."""
    packed = sorted(packed)
    index = {number: i for i, number in enumerate(packed)}
    out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
    offsets = {}
    size = max(objects) + 1
    if packed:
        row = lambda text: text.ljust(ROW - 1) + b'\n'
        first = b''.join(row(b'%07d %07d' % (number, ROW * i)) for i, number in enumerate(packed))
        body = b''.join(row(objects[number]) for number in packed)
        objstm = size
        objects = {n: o for n, o in objects.items() if n not in packed}
        objects[objstm] = stream(b'/Type/ObjStm/N %d/First %d/Filter[/FlateDecode/FlateDecode]'
                                 b'/DecodeParms[null<</Predictor 12/Columns %d>>]' % (len(packed), len(first), ROW),
                                 zlib.compress(zlib.compress(png_up(first + body, ROW), 9), 9))
        size += 1
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b'%d 0 obj\n%s\nendobj\n' % (number, objects[number])
    # A cross-reference stream: type, offset or object stream, generation or index (1, 4, 2 bytes).
    xref = size
    offsets[xref] = len(out)
    rows = bytearray(b'\x00\x00\x00\x00\x00\xff\xff')
    for number in range(1, size + 1):
        if number in offsets:
            rows += b'\x01' + offsets[number].to_bytes(4, 'big') + b'\x00\x00'
        elif number in index:
            rows += b'\x02' + objstm.to_bytes(4, 'big') + index[number].to_bytes(2, 'big')
        else:
            rows += b'\x00\x00\x00\x00\x00\xff\xff'
    out += b'%d 0 obj\n%s\nendobj\n' % (xref, stream(
        b'/Type/XRef/Size %d/W[1 4 2]/Root 1 0 R/Filter/FlateDecode/DecodeParms<</Predictor 12/Columns 7>>' % (size + 1),
        zlib.compress(png_up(bytes(rows), 7), 9)))
    out += b'startxref\n%d\n%%%%EOF\n' % offsets[xref]
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(out)
    print(name, len(out), 'bytes')


PAGE_TEXT = b'BT /F1 14 Tf 60 760 Td (Arbeitgeberbescheinigung) Tj ET'
FIELDS = [b'ausstellungsdatum', b'name', b'einsatztag', b'von_uhrzeit', b'bis_uhrzeit', b'einsatzort',
          b'datum_unterschrift']


def certificate_form(name, content=None, appearance=None):
    """A page with seven text fields (objects 10 and up, each its own widget) and the given
    second content stream or first field's normal appearance, both already compressed."""
    fields = len(FIELDS)
    objects = {
        1: b'<</Type/Catalog/Pages 2 0 R/AcroForm 3 0 R>>',
        2: b'<</Type/Pages/Kids[4 0 R]/Count 1>>',
        3: b'<</Fields[%s]/DR<</Font<</Helv 5 0 R>>>>/DA(/Helv 0 Tf 0 g)>>'
           % b' '.join(b'%d 0 R' % (10 + i) for i in range(fields)),
        4: b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 595.28 841.89]/Resources<</Font<</F1 5 0 R>>>>'
           b'/Contents[6 0 R%s]/Annots[%s]>>' % (b' 7 0 R' if content else b'',
                                                b' '.join(b'%d 0 R' % (10 + i) for i in range(fields))),
        5: b'<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>',
        6: stream(b'', PAGE_TEXT),
    }
    if content:
        objects[7] = content
    if appearance:
        objects[8] = appearance
    for i, field in enumerate(FIELDS):
        y = 700 - 40 * i
        ap = b'/AP<</N 8 0 R>>' if appearance and i == 0 else b''
        objects[10 + i] = (b'<</FT/Tx/T(%s)/DA(/Helv 11 Tf 0 g)/Type/Annot/Subtype/Widget/P 4 0 R'
                           b'/Rect[60 %d 360 %d]%s>>' % (field, y, y + 18, ap))
    write(name, objects)


def nested_form(name, depth, listed_from_top=True):
    """One text field `depth` levels down: objects 3 to 3 + depth - 2 are the levels above it, each
    naming the next as its one child, and 3 + depth - 1 is the text field with its widget. With
    listed_from_top false the form lists the text field itself, and only its /Parent chain leads
    up through the levels (which name no children)."""
    top, leaf = 3, 3 + depth - 1
    listed = top if listed_from_top else leaf
    objects = {
        1: b'<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields[%d 0 R]/DR<</Font<</Helv %d 0 R>>>>'
           b'/DA(/Helv 11 Tf 0 g)>>>>' % (listed, leaf + 2),
        2: b'<</Type/Pages/Kids[%d 0 R]/Count 1>>' % (leaf + 1),
        leaf + 1: b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 595.28 841.89]/Annots[%d 0 R]>>' % leaf,
        leaf + 2: b'<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>',
    }
    for number in range(top, leaf):
        parent = b'/Parent %07d 0 R' % (number - 1) if number > top else b''
        kids = b'/Kids[%07d 0 R]' % (number + 1) if listed_from_top else b''
        objects[number] = b'<</T(a)%s%s>>' % (parent, kids)
    objects[leaf] = (b'<</T(b)/FT/Tx/Parent %07d 0 R/Type/Annot/Subtype/Widget/P %d 0 R/Rect[60 700 360 718]>>'
                     % (leaf - 1, leaf + 1))
    write(name, objects, packed=range(top, leaf))


def main(hostile_streams=True):
    nested_form('deep_form.pdf', 35000)
    nested_form('deep_parents_form.pdf', 35000, listed_from_top=False)
    nested_form('nested_form.pdf', 100)

    if not hostile_streams:
        return
    huge = deflated_blanks(4 << 30, 3)
    certificate_form('compressed_form.pdf',
                     content=stream(b'/Filter[/FlateDecode/FlateDecode/FlateDecode]', huge))
    certificate_form('compressed_ap_form.pdf', appearance=stream(
        b'/Type/XObject/Subtype/Form/BBox[0 0 300 18]/Filter[/FlateDecode/FlateDecode/FlateDecode]', huge))
    certificate_form('slow_form.pdf', appearance=stream(
        b'/Type/XObject/Subtype/Form/BBox[0 0 300 18]/Filter[/FlateDecode/FlateDecode]', deflated_blanks(8 << 20, 2)))


if __name__ == '__main__':
    # --deep-only skips the half minute it takes to compress the 4 GiB.
    main(hostile_streams='--deep-only' not in sys.argv)
