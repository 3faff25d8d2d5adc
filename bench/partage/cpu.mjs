// CPU time of a window's processes, read from /proc: the application, its WebKit web and network
// processes, all in the driver's process group. The driver itself (the group leader) is left out:
// it only answers automation commands, and none are sent while measuring.
import { readdirSync, readFileSync } from "node:fs";
import { processGroup } from "../../ui/e2e/desktop/session.mjs";

// Linux reports utime and stime in clock ticks of 1/100 s on every architecture this runs on.
const TICKS_PAR_SECONDE = 100;

/**
 * The process group of the window whose session keeps its data in `dossierDonnees`: every session has
 * its own XDG_DATA_HOME, which the application and its web processes inherit. Null when none is found.
 */
export function groupeDeLaFenetre(dossierDonnees) {
  const marque = `\0XDG_DATA_HOME=${dossierDonnees}\0`;
  for (const entree of readdirSync("/proc")) {
    if (!/^\d+$/.test(entree)) continue;
    try {
      if (!`\0${readFileSync(`/proc/${entree}/environ`, "latin1")}`.includes(marque)) continue;
      const stat = readFileSync(`/proc/${entree}/stat`, "utf8");
      return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[2]);
    } catch {
      continue;
    }
  }
  return null;
}

/** utime + stime of one process, in seconds; 0 once it has ended. */
function tempsProcessus(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const champs = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    // After the command name: state is field 3, utime field 14 and stime field 15.
    return (Number(champs[11]) + Number(champs[12])) / TICKS_PAR_SECONDE;
  } catch {
    return 0;
  }
}

/** Per process of the group but its leader, its CPU seconds so far. */
function releve(pgid) {
  return new Map(processGroup(pgid).filter((pid) => pid !== pgid).map((pid) => [pid, tempsProcessus(pid)]));
}

/**
 * CPU used by the group (leader apart) over `secondes` of wall time, as a percentage of one core.
 * A process started during the window counts from zero; one that ended during it is not counted (the
 * window's processes live as long as the window, so an ending is reported by the process count).
 */
export async function chargePendant(pgid, secondes) {
  const avant = releve(pgid);
  const debut = performance.now();
  await new Promise((r) => setTimeout(r, secondes * 1000));
  const apres = releve(pgid);
  const duree = (performance.now() - debut) / 1000;
  let cpu = 0;
  for (const [pid, t] of apres) cpu += t - (avant.get(pid) ?? 0);
  return { pourcent: (cpu / duree) * 100, processusAvant: avant.size, processusApres: apres.size, cpu, duree };
}
