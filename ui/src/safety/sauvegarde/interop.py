"""An independent reading and writing of backup files, with Python's cryptography package.

  python3 interop.py dechiffrer PHRASE < backup.json   -> the decrypted payload on stdout
  python3 interop.py chiffrer PHRASE < payload.json    -> a backup file on stdout
"""
import json
import os
import sys

try:
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
except ImportError:
    sys.stderr.write("python3-cryptography est absent : lancez `make setup`.\n")
    sys.exit(3)

ITERATIONS = 600000


def cle(phrase, sel, iterations):
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=sel, iterations=iterations)
    return kdf.derive(phrase.encode("utf-8"))


def dechiffrer(phrase, texte):
    enveloppe = json.loads(texte)
    iterations = enveloppe.get("iterations") or ITERATIONS
    clair = AESGCM(cle(phrase, bytes(enveloppe["sel"]), iterations)).decrypt(bytes(enveloppe["iv"]), bytes(enveloppe["donnees"]), None)
    return clair.decode("utf-8")


def chiffrer(phrase, texte):
    sel, iv = os.urandom(16), os.urandom(12)
    donnees = AESGCM(cle(phrase, sel, ITERATIONS)).encrypt(iv, texte.encode("utf-8"), None)
    enveloppe = {
        "version": 1,
        "algorithme": "AES-256-GCM",
        "kdf": "PBKDF2-SHA-256",
        "iterations": ITERATIONS,
        "sel": list(sel),
        "iv": list(iv),
        "donnees": list(donnees),
    }
    return json.dumps(enveloppe, indent=2)


if __name__ == "__main__":
    mode, phrase = sys.argv[1], sys.argv[2]
    entree = sys.stdin.buffer.read().decode("utf-8")
    sortie = dechiffrer(phrase, entree) if mode == "dechiffrer" else chiffrer(phrase, entree)
    sys.stdout.buffer.write(sortie.encode("utf-8"))
