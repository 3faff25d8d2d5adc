"""An independent opening of automatic backup files, with Python's cryptography package.

  python3 interop.py PHRASE < backup.json   -> the decrypted payload on stdout

The private key is unlocked with the passphrase (PBKDF2-HMAC-SHA-256, AES-256-GCM over its PKCS #8
form), it unlocks the content key (RSA-OAEP with SHA-256), which decrypts the payload (AES-256-GCM).
"""
import base64
import json
import sys

try:
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import padding
    from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
except ImportError:
    sys.stderr.write("python3-cryptography est absent : lancez `make setup`.\n")
    sys.exit(3)


def octets(texte):
    return base64.b64decode(texte, validate=True)


def cle_privee(membre, phrase):
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=octets(membre["sel"]), iterations=membre["iterations"])
    pkcs8 = AESGCM(kdf.derive(phrase.encode("utf-8"))).decrypt(octets(membre["iv"]), octets(membre["donnees"]), None)
    return serialization.load_der_private_key(pkcs8, password=None)


def dechiffrer(phrase, texte):
    fichier = json.loads(texte)
    assert fichier["type"] == "sauvegarde-automatique" and fichier["enveloppe_cle"] == "RSA-OAEP-3072-SHA-256"
    privee = cle_privee(fichier["cle_privee"], phrase)
    assert privee.key_size == 3072
    oaep = padding.OAEP(mgf=padding.MGF1(algorithm=hashes.SHA256()), algorithm=hashes.SHA256(), label=None)
    cle_contenu = privee.decrypt(octets(fichier["cle_contenu"]), oaep)
    assert len(cle_contenu) == 32
    return AESGCM(cle_contenu).decrypt(octets(fichier["iv"]), octets(fichier["donnees"]), None).decode("utf-8")


if __name__ == "__main__":
    entree = sys.stdin.buffer.read().decode("utf-8")
    sys.stdout.buffer.write(dechiffrer(sys.argv[1], entree).encode("utf-8"))
