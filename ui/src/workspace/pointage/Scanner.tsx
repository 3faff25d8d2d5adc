// The phone's camera as a card reader, where the browser can find QR codes in a picture. A
// browser that cannot, or a page the camera is refused to (plain http://), leaves the field.
import { useEffect, useRef, useState } from "preact/hooks";
import { Bouton, LigneStatut } from "../../composants";

interface Detecteur {
  detect(source: HTMLVideoElement): Promise<{ rawValue: string }[]>;
}
interface ClasseDetecteur {
  new (options: { formats: string[] }): Detecteur;
  getSupportedFormats(): Promise<string[]>;
}

const PERIODE_LECTURE_MS = 250;
export const MESSAGE_SANS_CAMERA = "Lecture par la caméra indisponible sur ce navigateur : tapez le numéro de carte ou utilisez une douchette.";
export const MESSAGE_CAMERA_REFUSEE =
  "Caméra refusée : le navigateur ne la donne souvent qu'aux pages sécurisées (https). Tapez le numéro de carte dans le champ.";

async function detecteurQr(): Promise<ClasseDetecteur | null> {
  const Classe = (globalThis as { BarcodeDetector?: ClasseDetecteur }).BarcodeDetector;
  if (!Classe || !navigator.mediaDevices?.getUserMedia) return null;
  try {
    return (await Classe.getSupportedFormats()).includes("qr_code") ? Classe : null;
  } catch {
    return null;
  }
}

const ecranTactile = () => typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches;

export function Scanner({ onCode }: { onCode: (code: string) => void }) {
  const [classe, setClasse] = useState<ClasseDetecteur | null | undefined>(undefined);
  const [ouvert, setOuvert] = useState(false);
  const [message, setMessage] = useState("");
  const video = useRef<HTMLVideoElement>(null);

  useEffect(() => {
    // A class is a function: handed straight to the setter, it would be called as an update.
    void detecteurQr().then((trouvee) => setClasse(() => trouvee));
  }, []);

  useEffect(() => {
    if (!ouvert || !classe) return;
    let flux: MediaStream | undefined;
    let minuterie: number | undefined;
    let actif = true;
    const arreter = () => {
      actif = false;
      window.clearInterval(minuterie);
      flux?.getTracks().forEach((piste) => piste.stop());
    };
    void (async () => {
      try {
        flux = await navigator.mediaDevices.getUserMedia({ video: { facingMode: "environment" } });
        if (!actif || !video.current) return arreter();
        video.current.srcObject = flux;
        await video.current.play();
        const detecteur = new classe({ formats: ["qr_code"] });
        minuterie = window.setInterval(() => {
          if (!video.current) return;
          void detecteur.detect(video.current).then((trouves) => {
            const code = trouves[0]?.rawValue;
            if (!actif || !code) return;
            setOuvert(false);
            onCode(code);
          });
        }, PERIODE_LECTURE_MS);
      } catch {
        if (actif) {
          setMessage(MESSAGE_CAMERA_REFUSEE);
          setOuvert(false);
        }
      }
    })();
    return arreter;
  }, [ouvert, classe, onCode]);

  if (classe === undefined) return null;
  if (classe === null) return ecranTactile() ? <LigneStatut ton="info">{MESSAGE_SANS_CAMERA}</LigneStatut> : null;
  return (
    <div class="keldra-pointage__scanner">
      <Bouton icone="recherche" onClick={() => (setMessage(""), setOuvert(!ouvert))} aria-pressed={ouvert}>
        {ouvert ? "Arrêter la caméra" : "Scanner"}
      </Bouton>
      {ouvert && <video ref={video} class="keldra-pointage__video" muted playsInline />}
      {message && <LigneStatut ton="erreur">{message}</LigneStatut>}
    </div>
  );
}
