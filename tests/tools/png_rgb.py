"""The tools' pictures (8-bit RGB PNG, rows unfiltered) read back for their tests."""
import struct
import zlib


def lee(ruta):
    """Width, height, the raw rows (a filter byte, then R G B a pixel) and a row's length in bytes."""
    datos = open(ruta, "rb").read()
    assert datos[:8] == b"\x89PNG\r\n\x1a\n", ruta
    pos, idat = 8, b""
    while pos < len(datos):
        largo, tipo = struct.unpack(">I4s", datos[pos:pos + 8])
        cuerpo = datos[pos + 8:pos + 8 + largo]
        if tipo == b"IHDR":
            ancho, alto = struct.unpack(">II", cuerpo[:8])
        elif tipo == b"IDAT":
            idat += cuerpo
        pos += 12 + largo
    crudo = zlib.decompress(idat)
    fila = 1 + 3 * ancho
    assert len(crudo) == fila * alto and all(crudo[y * fila] == 0 for y in range(alto)), ruta
    return ancho, alto, crudo, fila
