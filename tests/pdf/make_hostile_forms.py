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
# expanding_objects_form.pdf, expanding_xref_form.pdf, expanding_row_form.pdf, lzw_form.pdf: the
#                       same seven fields, whose objects or cross-reference QPDF decodes while
#                       opening from a stream that expands to hundreds of megabytes, or from LZW.
# predictor_*.pdf       the same seven fields in an object stream through each predictor.
# slow_form.pdf         the same seven fields; the first field's appearance stream is 8 MiB of
#                       blanks: a template that takes a while to fill, and is filled.
import itertools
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


def up_twice(data):
    """The object stream's filters and data: rows of ROW bytes through the PNG "Up" predictor, so
    that little but the counting digits is left to compress, then compressed twice."""
    return (b'/Filter[/FlateDecode/FlateDecode]/DecodeParms[null<</Predictor 12/Columns %d>>]' % ROW,
            zlib.compress(zlib.compress(png_up(data, ROW), 9), 9))


def xref_up(rows):
    """The cross-reference stream's filter and data: its rows of 7 bytes through the "Up" predictor."""
    return b'/Filter/FlateDecode/DecodeParms<</Predictor 12/Columns 7>>', zlib.compress(png_up(rows, 7), 9)


def write(name, objects, packed=(), packing=up_twice, xref_packing=xref_up):
    """objects: {number: bytes}; the numbers in `packed` go into one object stream, each entry of
    its index and each object in rows of ROW bytes, its data encoded by `packing` (the filters
    and the encoded bytes of the data), the cross-reference stream's by `xref_packing`."""
    packed = sorted(packed)
    index = {number: i for i, number in enumerate(packed)}
    out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
    offsets = {}
    size = max(objects) + 1
    if packed:
        # Each object in whole rows (one unless it is longer).
        row = lambda text: text.ljust((len(text) // ROW + 1) * ROW - 1) + b'\n'
        rows = [row(objects[number]) for number in packed]
        starts = [0, *itertools.accumulate(len(r) for r in rows)][:-1]
        first = b''.join(row(b'%07d %07d' % (number, start)) for number, start in zip(packed, starts))
        body = b''.join(rows)
        objstm = size
        objects = {n: o for n, o in objects.items() if n not in packed}
        filters, data = packing(first + body)
        objects[objstm] = stream(b'/Type/ObjStm/N %d/First %d%s' % (len(packed), len(first), filters), data)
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
    filters, data = xref_packing(bytes(rows))
    out += b'%d 0 obj\n%s\nendobj\n' % (xref, stream(b'/Type/XRef/Size %d/W[1 4 2]/Root 1 0 R%s' % (size + 1, filters), data))
    out += b'startxref\n%d\n%%%%EOF\n' % offsets[xref]
    with open(os.path.join(HERE, name), 'wb') as file:
        file.write(out)
    print(name, len(out), 'bytes')


PAGE_TEXT = b'BT /F1 14 Tf 60 760 Td (Arbeitgeberbescheinigung) Tj ET'
FIELDS = [b'ausstellungsdatum', b'name', b'einsatztag', b'von_uhrzeit', b'bis_uhrzeit', b'einsatzort',
          b'datum_unterschrift']


def certificate_form(name, content=None, appearance=None, packing=None, xref_packing=xref_up):
    """A page with seven text fields (objects 10 and up, each its own widget) and the given
    second content stream or first field's normal appearance, both already compressed. With a
    `packing`, the objects other than streams go into an object stream encoded by it."""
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
    packed = [n for n, o in objects.items() if b'stream\n' not in o] if packing else ()
    write(name, objects, packed, packing or up_twice, xref_packing)


def padded_twice(size):
    """Packing that appends blanks up to `size` bytes and compresses twice: the data a reader
    needs first, followed by padding it must expand to get past."""
    def packing(data):
        packer = zlib.compressobj(9)
        chunk = b' ' * (1 << 20)
        inner = packer.compress(data) + b''.join(
            packer.compress(chunk) for _ in range((size - len(data)) // len(chunk))) + packer.flush()
        return b'/Filter[/FlateDecode/FlateDecode]', zlib.compress(inner, 9)
    return packing


def png_predicted(data, row_bytes, bpp, tags):
    """The PNG predictors: each row of `row_bytes` (the last one may be shorter) after its tag, the
    tags taken in turn from `tags` (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth), `bpp` bytes a pixel."""
    out, previous = bytearray(), bytes(row_bytes)
    for n, start in enumerate(range(0, len(data), row_bytes)):
        row, tag = data[start:start + row_bytes], tags[n % len(tags)]
        out.append(tag)
        for i, x in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if tag == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predicted = a if pa <= pb and pa <= pc else b if pb <= pc else c
            else:
                predicted = [0, a, b, (a + b) // 2][tag]
            out.append((x - predicted) & 0xff)
        previous = row.ljust(row_bytes, b'\0')
    return bytes(out)


def tiff_predicted(data, columns, colors, bits):
    """The TIFF predictor 2: each sample of a row (`bits` wide, `colors` to a pixel, rows padded to
    whole bytes) as its difference from the same colour's sample of the pixel before."""
    row_bytes = (columns * colors * bits + 7) // 8
    out = bytearray()
    for start in range(0, len(data), row_bytes):
        row = data[start:start + row_bytes]
        value = int.from_bytes(row, 'big')
        width = len(row) * 8
        samples = [(value >> (width - (s + 1) * bits)) & ((1 << bits) - 1) for s in range(width // bits)]
        differences = [(x - (samples[s - colors] if s >= colors else 0)) & ((1 << bits) - 1)
                       for s, x in enumerate(samples)]
        packed = 0
        for x in differences:
            packed = packed << bits | x
        out += (packed << (width - len(differences) * bits)).to_bytes(len(row), 'big')
    return bytes(out)


def predicted(predictor, columns, colors=1, bits=8, tags=(2,)):
    """Packing through one predictor with the given /DecodeParms, compressed once."""
    def packing(data):
        if predictor == 2:
            encoded = tiff_predicted(data, columns, colors, bits)
        else:
            encoded = png_predicted(data, (columns * colors * bits + 7) // 8, max(1, colors * bits // 8), tags)
        return (b'/Filter/FlateDecode/DecodeParms<</Predictor %d/Columns %d/Colors %d/BitsPerComponent %d>>'
                % (predictor, columns, colors, bits), zlib.compress(encoded, 9))
    return packing


def lzw(data):
    """LZW as PDF has it: 9 to 12 bit codes, 256 clears the table, 257 ends, the code width grows
    one code early (/EarlyChange 1)."""
    fresh = lambda: {bytes([i]): i for i in range(256)}
    table, codes, width, string = fresh(), [(256, 9)], 9, b''
    for byte in data:
        longer = string + bytes([byte])
        if longer in table:
            string = longer
            continue
        codes.append((table[string], width))
        table[longer] = len(table) + 2
        string = bytes([byte])
        if len(table) + 2 == 4094:
            codes.append((256, width))
            table, width = fresh(), 9
        elif len(table) + 2 >= 1 << width:
            width += 1
    codes += [(table[string], width), (257, width)]
    bits = ''.join(format(code, '0%db' % w) for code, w in codes)
    bits += '0' * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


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

    # Opening them decodes an object stream (holding every object but the streams) or the
    # cross-reference stream: 256 MiB, of which all but a kilobyte are blanks, compressed twice.
    certificate_form('expanding_objects_form.pdf', packing=padded_twice(256 << 20))
    certificate_form('expanding_xref_form.pdf', xref_packing=padded_twice(256 << 20))
    # The object stream's one row of PNG predictor is 256 MiB, the data but a few hundred bytes
    # of it: the rest of the row is completed with zeros.
    certificate_form('expanding_row_form.pdf', packing=lambda data: (
        b'/Filter/FlateDecode/DecodeParms<</Predictor 10/Columns %d>>' % (256 << 20), zlib.compress(b'\0' + data)))
    # The object stream in LZW (a kilobyte of it would expand to megabytes).
    certificate_form('lzw_form.pdf', packing=lambda data: (b'/Filter/LZWDecode', lzw(data)))
    # Every predictor of /DecodeParms on the object stream (its last row cut short): the PNG row
    # types one by one and in turn, pixels of several bytes and of less than one; TIFF with
    # samples of 8 and 16 bits, and of 1 and 3 bits (across the bytes).
    for name, packing in [('none', predicted(10, 50, tags=(0,))), ('sub', predicted(11, 50, tags=(1,))),
                          ('up', predicted(12, 50, tags=(2,))), ('average', predicted(13, 50, tags=(3,))),
                          ('paeth', predicted(14, 50, tags=(4,))),
                          ('png_rgb', predicted(15, 17, 3, 8, (0, 1, 2, 3, 4))),
                          ('png_16bit', predicted(15, 9, 2, 16, (4, 3, 2, 1, 0))),
                          ('png_4bit', predicted(15, 99, 1, 4, (1, 4, 3, 2))),
                          ('tiff', predicted(2, 40)), ('tiff_rgb', predicted(2, 13, 3)),
                          ('tiff_16bit', predicted(2, 11, 2, 16)), ('tiff_1bit', predicted(2, 336, 1, 1)),
                          ('tiff_3bit', predicted(2, 88, 1, 3))]:
        certificate_form('predictor_%s.pdf' % name, packing=packing)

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
