/** The spinning ring shown while the session starts or a sign-in runs. */
export function Spinner({ className = "h-10 w-10" }: { className?: string }) {
  return (
    <span
      aria-hidden
      className={`inline-block animate-spin rounded-full border-2 border-primary/25 border-t-primary ${className}`}
    />
  );
}
