// A JSON reader over the file's bytes, for backup envelopes: arrays of small integers (the salt, the
// IV and the ciphertext, several megabytes written one number per line) come out as bytes in one
// pass, without building millions of numbers first. Everything else follows JSON.parse: any member
// order, any spacing, unknown members read and kept, invalid text refused with a SyntaxError.

const ESPACE = 0x20;
const TAB = 0x09;
const LF = 0x0a;
const CR = 0x0d;
const VIRGULE = 0x2c;
const DEUX_POINTS = 0x3a;
const GUILLEMET = 0x22;
const BARRE = 0x5c;
const CROCHET_OUVRANT = 0x5b;
const CROCHET_FERMANT = 0x5d;
const ACCOLADE_OUVRANTE = 0x7b;
const ACCOLADE_FERMANTE = 0x7d;
const ZERO = 0x30;
const NEUF = 0x39;

const decodeur = new TextDecoder("utf-8", { fatal: true });

class Lecteur {
  pos = 0;
  constructor(readonly o: Uint8Array) {}

  erreur(): never {
    throw new SyntaxError(`JSON invalide à l'octet ${this.pos}`);
  }

  blancs(): void {
    const o = this.o;
    let p = this.pos;
    for (;;) {
      const c = o[p];
      if (c !== ESPACE && c !== LF && c !== CR && c !== TAB) break;
      p++;
    }
    this.pos = p;
  }

  attendre(c: number): void {
    this.blancs();
    if (this.o[this.pos] !== c) this.erreur();
    this.pos++;
  }

  valeur(): unknown {
    this.blancs();
    const c = this.o[this.pos];
    if (c === ACCOLADE_OUVRANTE) return this.objet();
    if (c === CROCHET_OUVRANT) return this.octetsOuTableau();
    if (c === GUILLEMET) return this.chaine();
    return this.atome();
  }

  objet(): Record<string, unknown> {
    const resultat: Record<string, unknown> = {};
    this.pos++;
    this.blancs();
    if (this.o[this.pos] === ACCOLADE_FERMANTE) {
      this.pos++;
      return resultat;
    }
    for (;;) {
      this.blancs();
      if (this.o[this.pos] !== GUILLEMET) this.erreur();
      const cle = this.chaine();
      this.attendre(DEUX_POINTS);
      // A member named "__proto__" stays a plain member, as JSON.parse keeps it.
      Object.defineProperty(resultat, cle, { value: this.valeur(), enumerable: true, writable: true, configurable: true });
      this.blancs();
      const suite = this.o[this.pos++];
      if (suite === ACCOLADE_FERMANTE) return resultat;
      if (suite !== VIRGULE) {
        this.pos--;
        this.erreur();
      }
    }
  }

  chaine(): string {
    const o = this.o;
    const debut = this.pos;
    let p = debut + 1;
    for (;;) {
      const c = o[p];
      if (c === undefined) this.erreur();
      if (c === GUILLEMET) break;
      p += c === BARRE ? 2 : 1;
    }
    this.pos = p + 1;
    try {
      return JSON.parse(decodeur.decode(o.subarray(debut, p + 1))) as string;
    } catch {
      this.pos = debut;
      return this.erreur();
    }
  }

  /** Numbers, true, false and null: the token up to the next delimiter, read by JSON.parse. */
  atome(): unknown {
    const o = this.o;
    const debut = this.pos;
    let p = debut;
    for (;;) {
      const c = o[p];
      if (c === undefined || c === VIRGULE || c === CROCHET_FERMANT || c === ACCOLADE_FERMANTE || c === ESPACE || c === LF || c === CR || c === TAB) break;
      p++;
    }
    if (p === debut) this.erreur();
    this.pos = p;
    try {
      return JSON.parse(decodeur.decode(o.subarray(debut, p)));
    } catch {
      this.pos = debut;
      return this.erreur();
    }
  }

  /** An array of integers 0-255 written plainly becomes bytes; any other array is read value by value. */
  octetsOuTableau(): Uint8Array | unknown[] {
    const debut = this.pos;
    const octets = this.octets();
    if (octets) return octets;
    this.pos = debut;
    return this.tableau();
  }

  octets(): Uint8Array | undefined {
    const o = this.o;
    let p = this.pos + 1;
    let tampon = new Uint8Array(64);
    let n = 0;
    const blancs = () => {
      for (;;) {
        const c = o[p];
        if (c !== ESPACE && c !== LF && c !== CR && c !== TAB) return c;
        p++;
      }
    };
    if (blancs() === CROCHET_FERMANT) {
      this.pos = p + 1;
      return tampon.subarray(0, 0);
    }
    for (;;) {
      blancs();
      let c = o[p] as number;
      if (!(c >= ZERO && c <= NEUF)) return undefined;
      let v = c - ZERO;
      p++;
      c = o[p] as number;
      if (v !== 0) {
        while (c >= ZERO && c <= NEUF && v <= 255) {
          v = v * 10 + c - ZERO;
          c = o[++p] as number;
        }
        if (v > 255) return undefined;
      } else if (c >= ZERO && c <= NEUF) {
        return undefined;
      }
      if (n === tampon.length) {
        const plus = new Uint8Array(tampon.length * 2);
        plus.set(tampon);
        tampon = plus;
      }
      tampon[n++] = v;
      const suite = blancs();
      p++;
      if (suite === CROCHET_FERMANT) {
        this.pos = p;
        return tampon.slice(0, n);
      }
      if (suite !== VIRGULE) return undefined;
    }
  }

  tableau(): unknown[] {
    const resultat: unknown[] = [];
    this.pos++;
    this.blancs();
    if (this.o[this.pos] === CROCHET_FERMANT) {
      this.pos++;
      return resultat;
    }
    for (;;) {
      resultat.push(this.valeur());
      this.blancs();
      const suite = this.o[this.pos++];
      if (suite === CROCHET_FERMANT) return resultat;
      if (suite !== VIRGULE) {
        this.pos--;
        this.erreur();
      }
    }
  }
}

/** Throws a SyntaxError (or a RangeError for absurd nesting) when the bytes are not one JSON value. */
export function lireJsonOctets(octets: Uint8Array): unknown {
  const lecteur = new Lecteur(octets);
  const valeur = lecteur.valeur();
  lecteur.blancs();
  if (lecteur.pos !== octets.length) lecteur.erreur();
  return valeur;
}
