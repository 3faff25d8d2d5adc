// The certificate's print page: one self-contained HTML document, every text escaped, images only
// when they are inline rasters.
import { echapperHtml as e, imageSure } from "../../documents";
import { DEVISE_EDITEUR, MARQUE_EDITEUR, NOM_MANAGER, NUMERO_SUPPORT, TITRE_SIGNATAIRE, VILLE_DELIVRANCE } from "../editeur";
import { textePdf, titreCertificat, type DemandeCertificat } from "./demande";
import type { ImagesEditeur } from "./definitionPdf";

const STYLES = `
*{box-sizing:border-box}
body{margin:0;font-family:Inter,Arial,sans-serif;color:#111318;background:#fff;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{height:6px;margin-bottom:12px;background:linear-gradient(90deg,#1D3F91 0%,#1D3F91 74%,#E8A808 74%,#E8A808 100%)}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:start;border-bottom:2px solid #1D3F91;padding-bottom:10px;margin-bottom:18px}
.marque{font-size:16px;font-weight:800;color:#1D3F91}
.devise{font-size:11px;font-style:italic;color:#475569}
.numero{font-size:11px;color:#334155}
.logo{height:52px}
.droite{font-size:11.5px;color:#334155;text-align:right}
h1{text-align:center;color:#1D3F91;font-size:18px;margin:0 0 12px}
.apprenant{text-align:center;font-size:20px;font-weight:800;margin:0 0 12px}
.corps{text-align:center;font-size:13px;line-height:1.55;max-width:620px;margin:0 auto 24px}
.signature{width:300px;margin-left:auto;border:1px solid #CBD5E1;border-radius:8px;padding:10px;text-align:center}
.fait{font-size:11px;color:#475569}
.pour{font-size:10.5px;font-weight:800;color:#1D3F91;letter-spacing:.08em}
.role{font-size:13.5px;font-weight:900;margin-bottom:6px}
.visuels{display:flex;justify-content:center;align-items:center;gap:12px}
.visuels .sig{height:68px;max-width:132px;object-fit:contain}
.visuels .cachet{width:82px;height:82px;object-fit:contain}
.filet{height:1.5px;width:80%;margin:6px auto;background:#E8A808}
.manager{font-size:13.5px;font-weight:900;color:#1D3F91}
`;

function image(adresse: string, classe: string, alt: string): string {
  const sure = imageSure(adresse);
  return sure ? `<img class="${classe}" src="${sure}" alt="${alt}">` : "";
}

export function pageCertificat(demande: DemandeCertificat, images: ImagesEditeur): string {
  const page = demande.orientation === "landscape" ? "A4 landscape" : "A4 portrait";
  return `<!doctype html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>${e(titreCertificat(demande))}</title>
<style>@page{size:${page};margin:12mm}${STYLES}</style>
</head>
<body>
<div class="bande"></div>
<header class="entete">
<div><div class="marque">${e(MARQUE_EDITEUR)}</div><div class="devise">${e(DEVISE_EDITEUR)}</div><div class="numero">${e(NUMERO_SUPPORT)}</div></div>
<div>${image(images.logo, "logo", "Logo KELDRA")}</div>
<div class="droite"><div><strong>Réf. :</strong> ${e(demande.reference)}</div><div>Réussite : ${e(demande.dateReussite)}</div><div>Délivré le : ${e(demande.dateDelivrance)}</div></div>
</header>
<h1>${e(titreCertificat(demande))}</h1>
<p class="apprenant">${e(demande.apprenant)}</p>
<p class="corps">${e(textePdf(demande, false))}</p>
<section class="signature">
<div class="fait">Fait à ${e(VILLE_DELIVRANCE)}, le ${e(demande.dateDelivrance)}</div>
<div class="pour">POUR ${e(MARQUE_EDITEUR)}</div>
<div class="role">${e(TITRE_SIGNATAIRE)}</div>
<div class="visuels">${image(images.signature, "sig", "Signature")}${image(images.cachet, "cachet", "Cachet")}</div>
<div class="filet"></div>
<div class="manager">${e(NOM_MANAGER)}</div>
</section>
</body>
</html>`;
}
