// Only images carried inside the content reach the generator: any other address would make it
// try to fetch or resolve a file.
const IMAGE_EMBARQUEE = /^data:image\/(png|jpeg|webp);base64,/i;

export function imageEmbarquee(adresse: string | undefined): string | undefined {
  return adresse && IMAGE_EMBARQUEE.test(adresse) ? adresse : undefined;
}
